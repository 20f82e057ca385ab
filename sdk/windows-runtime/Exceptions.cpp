// The members that libc++'s headers leave to a compiled library, for the exception classes
// and type_info in the Windows compiler's layout: Debian has no Windows build of libc++'s
// library. The exceptions themselves are thrown and caught by the C runtime's handler
// (vcruntime140.dll), which knows a class by the name in its type descriptor, so these
// classes match across modules although each module has its own copy of them.
#include <stdlib.h>
#include <string.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

extern "C" int __cdecl __uncaught_exceptions();

namespace {
// A message shared by the copies of one exception: a count of its holders before the text.
struct SharedMessage {
    int holders;
    char text[1];
};

SharedMessage* MessageOf(const char* text) {
    return reinterpret_cast<SharedMessage*>(const_cast<char*>(text) - offsetof(SharedMessage, text));
}
}  // namespace

_LIBCPP_BEGIN_NAMESPACE_STD

__libcpp_refstring::__libcpp_refstring(const char* message) {
    const size_t length = strlen(message);
    auto* shared = static_cast<SharedMessage*>(malloc(offsetof(SharedMessage, text) + length + 1));
    if (!shared) throw bad_alloc();
    shared->holders = 1;
    memcpy(shared->text, message, length + 1);
    __imp_ = shared->text;
}

__libcpp_refstring::__libcpp_refstring(const __libcpp_refstring& other) noexcept : __imp_(other.__imp_) {
    ++MessageOf(__imp_)->holders;
}

__libcpp_refstring& __libcpp_refstring::operator=(const __libcpp_refstring& other) noexcept {
    ++MessageOf(other.__imp_)->holders;
    SharedMessage* old = MessageOf(__imp_);
    __imp_ = other.__imp_;
    if (--old->holders == 0) free(old);
    return *this;
}

__libcpp_refstring::~__libcpp_refstring() {
    SharedMessage* shared = MessageOf(__imp_);
    if (--shared->holders == 0) free(shared);
}

_LIBCPP_END_NAMESPACE_STD

namespace std {

exception::~exception() noexcept = default;
const char* exception::what() const noexcept { return "std::exception"; }
bad_exception::~bad_exception() noexcept = default;
const char* bad_exception::what() const noexcept { return "std::bad_exception"; }

bad_alloc::bad_alloc() noexcept = default;
bad_alloc::~bad_alloc() noexcept = default;
const char* bad_alloc::what() const noexcept { return "std::bad_alloc"; }
bad_array_new_length::bad_array_new_length() noexcept = default;
bad_array_new_length::~bad_array_new_length() noexcept = default;
const char* bad_array_new_length::what() const noexcept { return "bad_array_new_length"; }

bad_cast::bad_cast() noexcept = default;
bad_cast::~bad_cast() noexcept = default;
const char* bad_cast::what() const noexcept { return "std::bad_cast"; }
bad_typeid::bad_typeid() noexcept = default;
bad_typeid::~bad_typeid() noexcept = default;
const char* bad_typeid::what() const noexcept { return "std::bad_typeid"; }

logic_error::logic_error(const string& message) : __imp_(message.c_str()) {}
logic_error::logic_error(const char* message) : __imp_(message) {}
logic_error::logic_error(const logic_error&) noexcept = default;
logic_error& logic_error::operator=(const logic_error&) noexcept = default;
logic_error::~logic_error() noexcept = default;
const char* logic_error::what() const noexcept { return __imp_.c_str(); }

runtime_error::runtime_error(const string& message) : __imp_(message.c_str()) {}
runtime_error::runtime_error(const char* message) : __imp_(message) {}
runtime_error::runtime_error(const runtime_error&) noexcept = default;
runtime_error& runtime_error::operator=(const runtime_error&) noexcept = default;
runtime_error::~runtime_error() noexcept = default;
const char* runtime_error::what() const noexcept { return __imp_.c_str(); }

domain_error::~domain_error() noexcept = default;
invalid_argument::~invalid_argument() noexcept = default;
length_error::~length_error() noexcept = default;
out_of_range::~out_of_range() noexcept = default;
range_error::~range_error() noexcept = default;
overflow_error::~overflow_error() noexcept = default;
underflow_error::~underflow_error() noexcept = default;

void terminate() noexcept { abort(); }
int uncaught_exceptions() noexcept { return __uncaught_exceptions(); }
bool uncaught_exception() noexcept { return uncaught_exceptions() > 0; }

// The type descriptors that the compiler writes name their class in decorated form after
// the runtime's own pointer; type_info only compares and shows that name.
type_info::~type_info() = default;
const char* type_info::name() const noexcept { return __data.__decorated_name; }
int type_info::__compare(const type_info& other) const noexcept {
    return this == &other ? 0 : strcmp(__data.__decorated_name, other.__data.__decorated_name);
}
size_t type_info::hash_code() const noexcept {
    size_t hash = 2166136261u;
    for (const char* c = __data.__decorated_name; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    return hash;
}

}  // namespace std

namespace {
// Type descriptors are static data that nothing destroys.
[[noreturn]] void TypeDescriptorDestroyed() { abort(); }
}  // namespace

// The table of operations that every type descriptor written by the compiler points to,
// which the compiler leaves to the runtime, under the Windows runtime's name of it.
extern "C" void (*const kTypeDescriptorTable[])() __asm__("??_7type_info@@6B@") = {&TypeDescriptorDestroyed};
