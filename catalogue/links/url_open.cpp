/*
 * Both operations differ only in the address they forward and the name used for logging.
 */
#include "catalogue/links/url_open.h"

#include "catalogue/links/open_outside.h"

namespace catalogue {

void UrlOpen::OpenKevari() { OpenOutsideApp(GetEngine(), kevariStorePage, "UrlOpen.OpenKevari"); }

void UrlOpen::OpenRulo() { OpenOutsideApp(GetEngine(), ruloStorePage, "UrlOpen.OpenRulo"); }

}  // namespace catalogue
