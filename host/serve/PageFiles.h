// The files of the page that `vellix serve` offers, compiled into the program.
#pragma once

#include <string_view>
#include <vector>

namespace vellix {

struct PageFile {
    std::string_view path;  // "/panel.js"
    std::string_view bytes;
};

const std::vector<PageFile>& PageFiles();
const PageFile* FindPageFile(std::string_view path);
// By the file's extension: "text/html; charset=utf-8", "text/css; ...", "text/javascript; ...".
std::string_view ContentTypeOf(std::string_view path);

}  // namespace vellix
