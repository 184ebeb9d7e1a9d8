/*
 * Checks a link and passes it to an opener program. OpenLink lets IsWebLink decide first, then
 * finds the opener and launches it without waiting; each refusal or failure is logged and gives
 * false.
 */
#include "platform/device/links.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/device/process.h"

namespace tt {

bool IsWebLink(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.starts_with("https://") || lower.starts_with("http://");
    std::size_t hostStart = lower.starts_with("https://") ? 8 : 7;
    // No spaces or control characters, and a host after the scheme.
    bool clean = std::none_of(url.begin(), url.end(),
                              [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    return scheme && clean && url.size() > hostStart && url[hostStart] != '/';
}

bool OpenLink(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warn("links: refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    const char* custom = std::getenv("TT_LINK_OPENER");
    std::string opener = process::FindProgram(custom && *custom ? custom : "xdg-open");
    if (opener.empty()) {
        Log::Warn("links: cannot open " + url + ": no xdg-open on this system");
        return false;
    }
    std::string error;
    if (!process::Launch({opener, url}, &error)) {
        Log::Warn("links: cannot open " + url + ": " + error);
        return false;
    }
    Log::Info("links: opening " + url);
    return true;
}

}  // namespace tt
