// LadeBilder against a loopback server: red while the picture loads, then white with the
// picture, or white without one when the download failed or the picture is damaged (logged).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/deployment_config.h"
#include "app/lade_bilder.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fault_server.h"
#include "tests/support/http_test_server.h"

namespace {

using testsupport::HttpTestServer;

bool SameColor(const engine::Color& a, const engine::Color& b) {
    // Exact comparison is enough here: the expected channels are 0 or 1, which a float holds
    // exactly.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

class LadeBilderTest : public ::testing::Test {
protected:
    // A quad with the scene's shared material and LadeBilder on it, loading `url`.
    void Boot(const std::string& url) {
        harness.Boot("Background", [this, url](engine::Engine& e) {
            engine::Object* quad = e.CreateObject("Quad");
            auto* surface = quad->AddComponent<engine::MeshRenderer>();
            surface->mesh = engine::Mesh::CreateQuad();
            surface->material = shared;
            auto* loader = quad->AddComponent<app::LadeBilder>();
            loader->url = url;
            loader->dieseRenderer = surface;
        });
        // Looked up again after every Boot, since each one builds a new Quad and a pointer to the
        // previous one must not be used.
        renderer = harness.Engine().Find("Quad")->GetComponent<engine::MeshRenderer>();
    }
    // Runs frames until the surface is no longer red (up to 5 s of real time).
    void RunUntilLoaded() {
        // Running out of time is not reported here; the surface is then still red, and the
        // caller's check for white fails.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (SameColor(Material().MainColor(), kRed) && std::chrono::steady_clock::now() < until) {
            harness.Run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Goes through the renderer on each call, so it follows a material swapped in by the loader.
    // Valid only after Boot has set the renderer.
    const engine::Material& Material() const { return *renderer->material; }

    // Declared before the harness and so destroyed after it: the server outlives the engine that
    // downloads from it.
    HttpTestServer server;
    testsupport::EngineHarness harness;
    std::shared_ptr<engine::Material> shared = engine::Material::Create();
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(LadeBilderTest, RedWhileLoadingThenWhiteWithWhateverTheDownloadYields) {
    const engine::Image picture = testsupport::PatternImage(8, 4);
    std::string damaged = testsupport::EncodePng(picture);
    damaged.resize(damaged.size() / 2);  // a PNG signature, half its data, no end
    server.Serve("/picture.png", {.bytes = testsupport::EncodePng(picture), .contentType = "image/png"});
    server.Serve("/damaged.png", {.bytes = damaged, .contentType = "image/png"});
    server.ServeStatus("/missing.png", 404);
    testsupport::FaultServer resetting(testsupport::FaultServer::Fault::ResetsMidBody);

    struct Case {
        std::string url;
        bool textured;
        const char* logged;  // fragment of the error line, "" for none
    };
    const Case cases[] = {
        {server.Url("/picture.png"), true, ""},
        {server.Url("/missing.png"), false, "HTTP 404"},
        {server.Url("/damaged.png"), false, "Damaged picture"},
        {resetting.Url("/picture.png"), false, "Connection reset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The harness and its log serve all the cases, so lines from the previous case are dropped
        // first.
        harness.Log().Clear();
        Boot(c.url);
        harness.Run(1);  // the first frame starts the download; its result comes later
        EXPECT_TRUE(SameColor(Material().MainColor(), kRed));
        RunUntilLoaded();

        // White is the end state of success and failure alike; the texture and the log line below
        // tell them apart.
        EXPECT_TRUE(SameColor(Material().MainColor(), kWhite));
        EXPECT_EQ(Material().mainTexture != nullptr, c.textured);
        if (c.textured) {
            // PNG is lossless, so the decoded pixels must equal the source exactly.
            EXPECT_EQ(Material().mainTexture->GetImage().rgba, picture.rgba);
            EXPECT_EQ(Material().mainTexture->Width(), 8);
        }
        if (*c.logged) {
            EXPECT_TRUE(harness.Log().Contains(c.logged, engine::LogLevel::Error));
        }
        EXPECT_TRUE(SameColor(shared->MainColor(), kWhite)) << "the scene's shared material is left alone";
        // The texture is the telling check: a loader writing into the shared material would also
        // end white, but would leave its picture here after the first case.
        EXPECT_EQ(shared->mainTexture, nullptr);
    }
}

TEST_F(LadeBilderTest, AnAddressThatFailsAtOnceStillEndsWhite) {
    Boot("not a web address");
    harness.Run(1);
    EXPECT_TRUE(SameColor(Material().MainColor(), kRed));
    // No network wait is involved, so frames are counted instead of polled: the failure is already
    // known, yet red lasts through the first frame and white comes with the second.
    harness.Run(1);
    EXPECT_TRUE(SameColor(Material().MainColor(), kWhite));
    EXPECT_EQ(Material().mainTexture, nullptr);
}

TEST_F(LadeBilderTest, WithoutAnAddressItTakesTheDeploymentConfiguration) {
    server.Serve("/configured.png", {.bytes = testsupport::EncodePng(testsupport::PatternImage(2, 2))});
    // The address is spliced between two raw strings; the second one contributes only the closing
    // quote and two braces, giving {"app": {"backgroundPictureUrl": "..."}}.
    const std::string json = R"({"app": {"backgroundPictureUrl": ")" + server.Url("/configured.png") + R"("}})";
    // Added before Boot so that the configuration is in place when the loader, given an empty url,
    // looks for an address.
    harness.Engine().AddSubsystem<app::DeploymentConfig>(app::DeploymentConfig::Parse(json, "test"));
    Boot("");
    harness.Run(1);
    RunUntilLoaded();
    EXPECT_EQ(server.RequestCount("/configured.png"), 1);
    ASSERT_NE(Material().mainTexture, nullptr);
    EXPECT_EQ(Material().mainTexture->Width(), 2);
}

TEST(RemoteBackgroundTest, QuadInFrontOfTheSceneCameraLoadsThePicture) {
    HttpTestServer server;
    server.Serve("/bg.png", {.bytes = testsupport::EncodePng(testsupport::PatternImage(16, 9))});
    testsupport::EngineHarness harness;
    engine::Object* quad = nullptr;
    harness.Boot("Menu", [&](engine::Engine& e) {
        engine::Object* camera = e.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        // The orthographic size is half the view's height, so 4 here means a view 8 units high,
        // the scale expected of the quad below.
        camera->AddComponent<engine::Camera>()->orthographicSize = 4.0f;
        quad = app::AddRemoteBackground(e, server.Url("/bg.png"));
    });
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(harness.Engine().FindComponents<engine::Camera>().size(), 1u) << "the scene's camera is used";
    EXPECT_FLOAT_EQ(quad->transform.localScale.y, 8.0f);  // the whole view's height
    const auto* surface = quad->GetComponent<engine::MeshRenderer>();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the texture, not the colour. If it never arrives the loop ends after 5 s and the
    // assertion below stops the test before the null texture is used.
    while (surface->material->mainTexture == nullptr && std::chrono::steady_clock::now() < until) {
        harness.Run(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(surface->material->mainTexture, nullptr);
    EXPECT_EQ(surface->material->mainTexture->Width(), 16);
}

TEST(RemoteBackgroundTest, NoConfiguredAddressAddsNothing) {
    testsupport::EngineHarness harness;
    engine::Object* quad = nullptr;
    // Neither an address nor a configuration is given: the helper returns null, leaves no object
    // behind and logs at Info level, since having no picture is a valid setup.
    harness.Boot("Menu", [&](engine::Engine& e) { quad = app::AddRemoteBackground(e); });
    EXPECT_EQ(quad, nullptr);
    EXPECT_EQ(harness.Engine().Find("BackgroundPicture"), nullptr);
    EXPECT_TRUE(harness.Log().Contains("No background picture configured (app.backgroundPictureUrl)", engine::LogLevel::Info));
}

}  // namespace
