/*
 * Runs each save through a FileSave, which is made with the rules, fed the contents and committed.
 * The string forms wrap their bytes in a producer that hands over one piece, and the Replace forms
 * pass default rules, which refuse nothing. WriteFileContents goes around FileSave when the name
 * is a device or FIFO.
 */
#include "io/FileReplacement.h"

namespace vellix {

Replacement SaveFileContents(const FilePath& file, const ContentsProducer& produce, const SaveRules& rules) {
    FileSave save(file, rules);
    // If `produce` throws, Commit is not reached and the destructor of `save` removes the
    // temporary file.
    produce([&save](std::string_view piece) { save.Write(piece); });
    return save.Commit();
}

Replacement ReplaceFileContents(const FilePath& file, const ContentsProducer& produce) {
    return SaveFileContents(file, produce, {});
}

Replacement SaveFileContents(const FilePath& file, std::string_view bytes, const SaveRules& rules) {
    return SaveFileContents(
        file, [bytes](const std::function<void(std::string_view)>& write) { write(bytes); }, rules);
}

Replacement ReplaceFileContents(const FilePath& file, std::string_view bytes) {
    return SaveFileContents(file, bytes, {});
}

Replacement WriteFileContents(const FilePath& file, std::string_view bytes) {
    if (!replacement::IsDeviceOrFifo(file)) return ReplaceFileContents(file, bytes);
    const auto fail = [&](const std::string& step, std::error_code reason) {
        if (reason) throw FileError(file.string() + ": cannot save: " + step + ": " + reason.message());
    };
    FileDescriptor opened;
    fail("opening " + file.string(), replacement::OpenForWriting(file, opened));
    fail("writing " + file.string(), replacement::WriteAll(opened, bytes));
    fail("closing " + file.string(), opened.Close());
    // Only `written` is filled: `saved` stays default, so it is no identity to hold a later save
    // to.
    Replacement written;
    written.written = file;
    return written;
}

}  // namespace vellix
