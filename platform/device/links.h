// Opening a web page in the user's browser. Only http and https links are
// opened; anything else (file:, javascript:, a bare path) is refused with a
// log line. The opener is xdg-open, or the program named by TT_LINK_OPENER.
#pragma once

#include <string>

namespace tt {

bool IsWebLink(const std::string& url);
// True when the browser was asked to open it.
bool OpenLink(const std::string& url);

}  // namespace tt
