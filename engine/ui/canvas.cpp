#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::OnEnabled() { UiSystem::Ensure(GetEngine()).AddCanvas(*this); }

void Canvas::OnDisabled() {
    if (UiSystem* ui = UiSystem::Find(GetEngine())) ui->RemoveCanvas(*this);
}

}  // namespace engine
