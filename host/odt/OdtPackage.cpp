/*
 * Reads entries of a zip package held in memory, writes changed copies of it and builds new
 * packages, through libzip sources over memory. A Package keeps the bytes with a read-only archive
 * open over them, and its constructor checks the entry count and the mimetype before the object
 * can be used. Read holds entries to the limits and adds their sizes to a running total that later
 * reads share. Rewritten and NewPackage leave that archive alone: they open another over a
 * writable source, queue the entries, and let Closed write it and collect the bytes.
 */
#include "odt/OdtPackage.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vellix::odt {
namespace {

// Discarding drops queued changes without writing them, so an exception before Closed leaves no
// half-written result.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
// Gives up one reference; libzip frees the source when the last is gone. WritableSource depends on
// this.
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
// Frees what the error holds, not the error itself, which lives on the stack of the function using
// it.
struct ErrorFinisher {
    void operator()(zip_error_t* error) const { zip_error_fini(error); }
};
using ArchiveHolder = std::unique_ptr<zip_t, ArchiveCloser>;
using SourceHolder = std::unique_ptr<zip_source_t, SourceFreer>;

// The text belongs to the error, so it is copied out before ErrorFinisher runs.
std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }

// A source over bytes that the caller keeps while the source reads them.
SourceHolder BufferSource(std::string_view bytes, const std::string& fileName) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, ErrorFinisher> finished(&error);
    SourceHolder source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    if (!source) throw PackageError(fileName + ": " + ErrorText(&error));
    return source;
}

// A source that libzip writes a new archive into: it frees the buffer it read once it has
// written, so it owns a copy of the bytes, made with malloc as it frees them. No bytes make
// no buffer, which it would not free.
SourceHolder WritableSource(std::string_view bytes, const std::string& fileName) {
    void* copy = nullptr;
    if (!bytes.empty()) {
        copy = std::malloc(bytes.size());
        if (!copy) throw PackageError(fileName + ": out of memory");
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, ErrorFinisher> finished(&error);
    SourceHolder source(zip_source_buffer_create(copy, bytes.size(), copy ? 1 : 0, &error));
    if (!source) {
        // A source that was not created has not taken over the copy, so it is freed here.
        std::free(copy);
        throw PackageError(fileName + ": " + ErrorText(&error));
    }
    // A second reference beside the holder's. The archive opened over the source gives up one when
    // it closes; the other keeps the source alive so that Closed can read back what was written.
    zip_source_keep(source.get());
    return source;
}

std::string SourceBytes(zip_source_t* source, const std::string& fileName) {
    if (zip_source_open(source) != 0) throw PackageError(fileName + ": " + ErrorText(zip_source_error(source)));
    std::string bytes;
    char chunk[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_source_read(source, chunk, sizeof chunk);
        if (got < 0) {
            // Taken before closing, while the source's error is still that of the failed read.
            const std::string why = ErrorText(zip_source_error(source));
            zip_source_close(source);
            throw PackageError(fileName + ": " + why);
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    zip_source_close(source);
    return bytes;
}

// Adds the entry's bytes, which the caller keeps until the archive is written.
void AddEntry(zip_t* archive, const std::string& name, std::string_view bytes, bool store) {
    // The 0 means libzip neither copies nor frees the bytes. It reads them in zip_close, not here.
    zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!data) throw PackageError(name + ": " + zip_strerror(archive));
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the data once the entry is added. Until then it is the caller's
        // to free, which is why the failure below frees nothing.
        zip_source_free(data);
        throw PackageError(name + ": " + zip_strerror(archive));
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) !=
        0) {
        throw PackageError(name + ": " + zip_strerror(archive));
    }
}

// Writes the archive into its source, which the caller holds, and gives the bytes.
std::string Closed(ArchiveHolder archive, zip_source_t* source, const std::string& fileName) {
    // A failed close leaves the archive open, and the holder discards it as the exception leaves.
    // A successful one has already freed it, so the holder must let go without discarding.
    if (zip_close(archive.get()) != 0) throw PackageError(fileName + ": " + zip_strerror(archive.get()));
    archive.release();
    return SourceBytes(source, fileName);
}

}  // namespace

struct Package::Archive {
    ArchiveHolder archive;
};

// Looks for the header that precedes a first entry. Input under four bytes gives false, and so
// does a zip without entries, which begins with its end record and which the constructor would
// refuse for its lack of a mimetype.
bool LooksLikeZip(std::string_view bytes) { return bytes.starts_with(std::string_view("PK\x03\x04", 4)); }

Package::Package(std::string bytes, std::string fileName, PackageLimits limits)
    : fBytes(std::move(bytes)), fFileName(std::move(fileName)), fLimits(limits), fArchive(std::make_unique<Archive>()) {
    SourceHolder source = BufferSource(fBytes, fFileName);
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, ErrorFinisher> finished(&error);
    // ZIP_CHECKCONS has libzip compare the archive's records with each other on opening. If
    // opening fails, the source is still the holder's to free.
    fArchive->archive.reset(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!fArchive->archive) {
        throw PackageError(fFileName + ": not a zip package as OpenDocument text is: " + ErrorText(&error));
    }
    // The archive owns the source from here.
    source.release();
    const zip_int64_t count = zip_get_num_entries(fArchive->archive.get(), 0);
    // The negative case is tested first, since the cast would turn it into a huge count.
    if (count < 0 || static_cast<std::uint64_t>(count) > fLimits.maxEntries) {
        throw PackageError(fFileName + ": the package has " + std::to_string(count) + " entries; at most " +
                           std::to_string(fLimits.maxEntries) + " are read");
    }
    const char* first = count > 0 ? zip_get_name(fArchive->archive.get(), 0, 0) : nullptr;
    if (!first || std::string_view(first) != "mimetype") {
        throw PackageError(fFileName + ": not OpenDocument text: the package's first entry is " +
                           (first ? "\"" + std::string(first) + "\"" : std::string("missing")) + ", not \"mimetype\"");
    }
    // Goes through the same checks as other entries, so the mimetype's size is the first to count
    // toward the total. The comparison after it is exact: a trailing newline is refused.
    const std::string mimeType = Read("mimetype");
    if (mimeType != kTextMimeType) {
        throw PackageError(fFileName + ": not OpenDocument text: its mimetype is \"" + mimeType.substr(0, 80) +
                           "\", not \"" + std::string(kTextMimeType) + "\"");
    }
}

// Destroying the archive member needs Archive's full definition, which stands above in this file.
Package::~Package() = default;
// The archive reads fBytes through a pointer. Moving a string hands over its heap buffer, so the
// pointer still holds; text short enough to sit inside the string object would change address, but
// a zip with a mimetype entry is longer than that.
Package::Package(Package&& other) noexcept = default;

// Callers count on this throwing: Read goes on to use the index or size it has just tested.
void Package::Fail(std::string_view entry, const std::string& what) const {
    throw PackageError(fFileName + ": " + std::string(entry) + ": " + what);
}

bool Package::Has(std::string_view entry) const {
    return zip_name_locate(fArchive->archive.get(), std::string(entry).c_str(), 0) >= 0;
}

// Absence gives nullopt, but an entry that is present and breaks a limit or cannot be read still
// throws.
std::optional<std::string> Package::ReadIfPresent(std::string_view entry) {
    if (!Has(entry)) return std::nullopt;
    return Read(entry);
}

std::string Package::Read(std::string_view entry) {
    zip_t* archive = fArchive->archive.get();
    const std::string name(entry);
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index < 0) Fail(entry, "the package has no such entry");
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) Fail(entry, zip_strerror(archive));
    // The size the package claims, known before anything is expanded. The limits are tested on it
    // before the buffer is allocated, and the data read is then held to it.
    const std::uint64_t size = stat.size;
    if (size > fLimits.maxEntrySize) {
        Fail(entry, "the entry expands to " + std::to_string(size) + " bytes; at most " +
                        std::to_string(fLimits.maxEntrySize) + " are read");
    }
    // Compares with what is left rather than adding, so a huge size cannot wrap around; the min
    // keeps the subtraction from going below zero. With a limit of 100 and 70 read, 30 more bytes
    // pass and 31 fail.
    if (size > fLimits.maxTotalSize - std::min(fReadTotal, fLimits.maxTotalSize)) {
        Fail(entry, "the entries read expand to more than " + std::to_string(fLimits.maxTotalSize) + " bytes");
    }
    // Whole-number division: at a limit of 100 times, 1000 packed bytes may expand to 100999 but
    // not to 101000. A packed size of 0 counts as 1 to avoid dividing by zero. Entries below
    // expansionCheckedFrom skip the test.
    if (size >= fLimits.expansionCheckedFrom &&
        size / std::max<std::uint64_t>(stat.comp_size, 1) > fLimits.maxExpansion) {
        Fail(entry, "the entry expands " + std::to_string(size / std::max<std::uint64_t>(stat.comp_size, 1)) +
                        " times (" + std::to_string(stat.comp_size) + " bytes to " + std::to_string(size) +
                        "); at most " + std::to_string(fLimits.maxExpansion) + " times");
    }
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) Fail(entry, zip_strerror(archive));
    // One byte more than the entry claims tells data that runs past its size.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t got = 0;
    // One call may give fewer bytes than asked for, so reading goes on to the end or a full
    // buffer. For a claimed 10 bytes the buffer holds 11: 11 read is too many, 9 too few.
    while (got < bytes.size()) {
        const zip_int64_t read = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
        if (read < 0) Fail(entry, zip_file_strerror(file.get()));
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    if (got > size) Fail(entry, "the entry's data runs past its size of " + std::to_string(size) + " bytes");
    if (got < size) {
        Fail(entry,
             "the entry's data ends after " + std::to_string(got) + " of its " + std::to_string(size) + " bytes");
    }
    bytes.resize(got);
    // Reached after a complete read, so failed reads add nothing, while reading an entry twice
    // counts it twice.
    fReadTotal += size;
    return bytes;
}

// Works on a copy of the bytes, so this package and its open archive stay as they were. Entries
// not named in replaced keep their contents; a name the package lacks is an error, not an
// addition.
std::string Package::Rewritten(const std::map<std::string, std::string>& replaced) const {
    SourceHolder source = WritableSource(fBytes, fFileName);
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, ErrorFinisher> finished(&error);
    ArchiveHolder archive(zip_open_from_source(source.get(), 0, &error));
    if (!archive) throw PackageError(fFileName + ": " + ErrorText(&error));
    // A package that another program wrote with its mimetype deflated gets it stored.
    zip_stat_t first;
    if (zip_stat_index(archive.get(), 0, 0, &first) != 0) Fail("mimetype", zip_strerror(archive.get()));
    if (first.comp_method != ZIP_CM_STORE) {
        // Entry 0 is the mimetype, and the constructor required its text to equal this constant,
        // so the replacement alters how it is packed and not what it says.
        zip_source_t* data = zip_source_buffer(archive.get(), kTextMimeType.data(), kTextMimeType.size(), 0);
        if (!data || zip_file_replace(archive.get(), 0, data, 0) != 0) {
            if (data) zip_source_free(data);
            Fail("mimetype", zip_strerror(archive.get()));
        }
        if (zip_set_file_compression(archive.get(), 0, ZIP_CM_STORE, 0) != 0)
            Fail("mimetype", zip_strerror(archive.get()));
    }
    for (const auto& [name, bytes] : replaced) {
        const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), 0);
        zip_source_t* data = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        // Tested in this order so that no replacement is tried with a bad index or without data.
        // Once it succeeds the archive owns the data; otherwise it is freed here.
        if (index < 0 || !data || zip_file_replace(archive.get(), static_cast<zip_uint64_t>(index), data, 0) != 0) {
            if (data) zip_source_free(data);
            Fail(name, index < 0 ? "the package has no such entry" : zip_strerror(archive.get()));
        }
        // A replaced entry is deflated even if it was stored before.
        if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) {
            Fail(name, zip_strerror(archive.get()));
        }
    }
    return Closed(std::move(archive), source.get(), fFileName);
}

std::string NewPackage(std::string_view mimeType, const std::vector<PackageEntry>& entries) {
    const std::string fileName = "the new package";
    SourceHolder source = WritableSource({}, fileName);
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, ErrorFinisher> finished(&error);
    // The source starts without bytes, which is no archive yet; these flags make libzip begin an
    // empty one instead of failing.
    ArchiveHolder archive(zip_open_from_source(source.get(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive) throw PackageError(fileName + ": " + ErrorText(&error));
    // OpenDocument wants the mimetype first and uncompressed, and the constructor refuses a
    // package that begins with another entry.
    AddEntry(archive.get(), "mimetype", mimeType, true);
    // The entries outlive the call to Closed, where their bytes are read. A name given twice, or a
    // second "mimetype", makes zip_file_add fail and so throws.
    for (const PackageEntry& entry : entries) AddEntry(archive.get(), entry.name, entry.bytes, false);
    return Closed(std::move(archive), source.get(), fileName);
}

}  // namespace vellix::odt
