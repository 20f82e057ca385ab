// A library built as the plug-ins are, whose only code is the formatted printing that the
// plug-in may use: what it imports is what the compiler's start-up code and its printing
// bring into every such library, not what a plug-in's own code asks for.
#include <cstdio>

extern "C" int FormatNumber(char* buffer, unsigned value) { return std::snprintf(buffer, 16, "%u", value); }
