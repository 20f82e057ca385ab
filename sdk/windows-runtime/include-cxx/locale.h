// The C runtime's locale.h (lconv, localeconv, setlocale), which libc++ refuses when it is
// built without its compiled locales: the JSON library asks the C locale for its decimal
// point, which needs nothing of libc++'s own.
#pragma once

#pragma push_macro("_LIBCPP_HAS_NO_LOCALIZATION")
#undef _LIBCPP_HAS_NO_LOCALIZATION
#include_next <locale.h>
#pragma pop_macro("_LIBCPP_HAS_NO_LOCALIZATION")
