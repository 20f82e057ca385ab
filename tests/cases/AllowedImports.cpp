/*
 * Decides whether a symbol that the plug-in imports is one it is expected to need. The answer
 * comes from a fixed table that pairs each permitted name, or the beginning of a family of names,
 * with the reason the plug-in depends on it. A lookup walks the table and accepts the symbol at
 * the first row that fits; a symbol that fits no row is refused. Nothing here changes at run time,
 * so the answer depends on the symbol alone.
 */
#include "cases/AllowedImports.h"

namespace tablecases {
namespace {

// One row of the table. Both members point to string literals, so a row owns nothing and can be a
// compile-time constant. They also have the same type, so a row with its two strings swapped would
// still compile; the name comes first.
struct AllowedImport {
    // C++ names stand in their readable form, with parameter types and spaces, and are compared
    // character by character, so a caller must pass symbols spelled the same way.
    const char* symbol;  // a final "*" allows every name that begins so
    const char* use;     // what of the plug-in needs it
};

// The order of the rows does not affect the answer, since any fitting row allows the symbol; the
// groups only help the reader. Names that differ between builds have a row for each spelling, as
// operator new has for unsigned long and for unsigned int. Keep a prefix as narrow as its reason:
// a row of "*" alone would allow every symbol.
constexpr AllowedImport kAllowedImports[] = {
    // Vellix's runtime.
    {"VxMemAlloc", "the factories allocate every object with Vellix's memory functions"},
    {"VxMemFree", "the factories free every object with Vellix's memory functions"},
    {"GetSystemScript()", "the edit box writes its number as text in the system script"},
    {"DtString::SetCString(char const*)", "strings made from 8-bit text: the popup menu's name, the module's name"},
    {"DtString::SetString(DtString const&)", "copies of the resource file's path"},
    {"DtString::GetAsDouble() const", "the edit box reads its text as a number"},
    {"AttributeBossUtilities::AttrCompletelyEqual(IDtUnknown*, IDtUnknown*)", "comparing the selection's values"},
    {"WBaseResourceAccess::ResourceFileInfo::ResourceFileInfo()", "the resource file record is Vellix's type"},
    {"WBaseResourceAccess::ResourceFileInfo::~ResourceFileInfo()", "the resource file record is Vellix's type"},
    {"WBaseResourceAccess::WBaseResourceAccess(WBaseResourceAccess::ResourceFileInfo*)",
     "the access opened around every use of the resource file"},
    {"WBaseResourceAccess::~WBaseResourceAccess()", "the access opened around every use of the resource file"},
    {"WBaseResourceAccess::GetResourceFile() const", "the resource file of an open access"},
    {"typeinfo for WBaseResourceAccess", "the resource access derives from Vellix's"},
    {"PlugInFileData::PlugInFileData(IDtUnknown*)", "the file data derives from Vellix's"},
    {"PlugInFileData::~PlugInFileData()", "the file data derives from Vellix's"},
    {"PlugInFileData::ReadWrite(IDtStream*, unsigned int)", "the file data's read-write function"},
    {"WSysFileData::Set(DtString const&)", "the file data names the resource file"},
    {"WSysFileData::GetSysFile()", "the file data's inherited operation"},
    {"typeinfo for PlugInFileData", "the file data derives from Vellix's"},
    {"typeinfo for WSysFileData", "the file data derives from Vellix's"},
    {"CStringRegister::RegisterFromStringTableResources(DtLocaleId const&)",
     "the string register registers the tables"},
    {"CObserver::*", "the observers derive from Vellix's observer and inherit its operations"},
    {"typeinfo for CObserver", "the observers derive from Vellix's observer"},
    {"CControlView::*", "the panel view inherits the control view's operations"},
    {"typeinfo for CControlView", "the panel view derives from Vellix's control view"},
    {"PanelView::*", "the panel view derives from Vellix's and inherits its operations"},
    {"typeinfo for PanelView", "the panel view derives from Vellix's"},
    // The system.
    {"GetModuleFileNameA", "the attach handler asks the system for the library's own file name"},
    // The language's runtime.
    {"snprintf", "the edit box's number as text"},
    {"trunc", "the edit box truncates a typed number toward zero"},
    {"std::nothrow", "the factories allocate with new (std::nothrow), which yields null when memory runs out"},
    {"operator new(unsigned long)", "the standard library's containers: the module name's growing buffer"},
    {"operator new(unsigned int)", "the same, where sizes are 32 bits wide"},
    {"operator delete(void*, unsigned long)", "the standard library's containers and strings"},
    {"operator delete(void*, unsigned int)", "the same, where sizes are 32 bits wide"},
    {"operator delete(void*)", "the same, where the compiler does not size the deletion"},
    {"std::__throw_length_error(char const*)", "the module name's growing buffer"},
    {"std::__throw_bad_alloc()", "the standard library's allocation, where the compiler does not inline it"},
    {"std::__throw_bad_array_new_length()", "the standard library's allocation, where the compiler does not inline it"},
    {"std::allocator<char>::*", "the standard library's strings, where the compiler does not inline their allocator"},
    {"memmove", "the standard library's containers"},
    {"memset", "the standard library's containers"},
    {"__cxa_atexit", "the static objects end when the library is unloaded"},
    {"__cxa_pure_virtual", "Vellix's abstract classes"},
    {"_purecall", "Vellix's abstract classes, in the Windows compiler's runtime"},
    {"__dynamic_cast", "the interface holder checks the type of what a query returns"},
    {"__RTDynamicCast", "the same, in the Windows compiler's runtime"},
    {"__gxx_personality_v0", "exceptions pass through the plug-in, which releases what it holds"},
    {"_Unwind_Resume", "exceptions pass through the plug-in, which releases what it holds"},
    {"__cxa_begin_catch", "the standard library's containers clean up before they pass an exception on"},
    {"__cxa_end_catch", "the standard library's containers clean up before they pass an exception on"},
    {"__cxa_rethrow", "the standard library's containers clean up before they pass an exception on"},
    {"std::terminate()", "an exception that would leave a function that throws none"},
    {"vtable for __cxxabiv1::__class_type_info", "the type information of the plug-in's classes"},
    {"vtable for __cxxabiv1::__si_class_type_info", "the type information of the plug-in's classes"},
    {"vtable for __cxxabiv1::__vmi_class_type_info", "the type information of the plug-in's classes"},
    // The sanitizers' runtime, in an instrumented build.
    {"__asan_*", "the address sanitizer's checks"},
    {"__ubsan_*", "the undefined-behaviour sanitizer's checks"},
    {"__sanitizer_*", "the sanitizers' common runtime"},
};

}  // namespace

// True when some row names the symbol exactly or gives a prefix of it. Case counts, and the symbol
// is neither trimmed nor otherwise normalised first.
bool IsAllowedImport(std::string_view symbol) {
    for (const AllowedImport& allowed : kAllowedImports) {
        const std::string_view row = allowed.symbol;
        // A star is a wildcard only as the last character: "operator delete(void*)" ends in a
        // parenthesis, so it is compared whole. "CObserver::*" loses its star and allows whatever
        // begins with "CObserver::". The prefix must stand at the very start of the symbol, which
        // is why "typeinfo for CObserver" needs a row of its own.
        if (row.ends_with('*') ? symbol.starts_with(row.substr(0, row.size() - 1)) : symbol == row) return true;
    }
    // An empty symbol ends here too, because no row is empty and no prefix in the table is.
    return false;
}

}  // namespace tablecases
