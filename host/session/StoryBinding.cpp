/*
 * Hands a file's contents and lock to the document's story, and reads the head and the keep values
 * back. ValuesOf and OwnValuesOf fill one slot for each setting of the table and differ only in
 * calling GetAttribute or GetOwnAttribute.
 */
#include "session/StoryBinding.h"

namespace vellix {

void LoadStory(StoryData&& data, Document& document) {
    Story& story = document.GetStory();
    // Moves the contents out of `data`; only the lock is read from it afterwards.
    story.Adopt(std::move(data.contents));
    // Locked last: a locked story takes no changes.
    story.SetLocked(data.locked);
}

StoryHead HeadOf(Document& document) { return StoryHead{document.GetName(), document.GetStory().IsLocked(), {}}; }

KeepValues ValuesOf(const ITextAttributes& item) {
    KeepValues values;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        values[static_cast<std::size_t>(info.setting)] = item.GetAttribute(info.attributeClass);
    }
    return values;
}

KeepValues OwnValuesOf(const AttributeSet& item) {
    KeepValues values;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        values[static_cast<std::size_t>(info.setting)] = item.GetOwnAttribute(info.attributeClass);
    }
    return values;
}

}  // namespace vellix
