/*
 * Looks up a compiled-in page file by its exact path and picks the content type for a path from
 * its ending.
 */
#include "serve/PageFiles.h"

namespace vellix {

const PageFile* FindPageFile(std::string_view path) {
    for (const PageFile& file : PageFiles()) {
        if (file.path == path) return &file;
    }
    return nullptr;
}

std::string_view ContentTypeOf(std::string_view path) {
    auto endsWith = [path](std::string_view suffix) {
        // The size test comes first, or the subtraction would wrap for a path shorter than the
        // suffix.
        return path.size() >= suffix.size() && path.substr(path.size() - suffix.size()) == suffix;
    };
    if (endsWith(".html")) return "text/html; charset=utf-8";
    if (endsWith(".css")) return "text/css; charset=utf-8";
    if (endsWith(".js")) return "text/javascript; charset=utf-8";
    if (endsWith(".svg")) return "image/svg+xml";
    return "application/octet-stream";
}

}  // namespace vellix
