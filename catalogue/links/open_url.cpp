/*
 * Forwards the press with its address and a name for the log.
 */
#include "catalogue/links/open_url.h"

#include "catalogue/links/open_outside.h"

namespace catalogue {

void OpenUrl::DownloadAp() { OpenOutsideApp(GetEngine(), ballGameStorePage, "OpenUrl.DownloadAp"); }

}  // namespace catalogue
