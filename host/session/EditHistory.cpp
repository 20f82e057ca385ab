/*
 * Keeps the undo and redo lists in step with the story's revision number. Public calls other than
 * Undone and Redone pass through Notice, which empties both lists when the story moved on untold.
 */
#include "session/EditHistory.h"

#include <algorithm>

namespace vellix {

void EditHistory::Notice(std::uint64_t revision) {
    if (revision == fRevision) return;
    fUndo.clear();
    fRedo.clear();
    fRevision = revision;
}

void EditHistory::DropForgotten(std::vector<Step>& steps, std::uint64_t oldestKnown) {
    // The oldest steps come first, and once one is forgotten so are those before it.
    const auto kept =
        std::find_if(steps.rbegin(), steps.rend(), [&](const Step& step) { return step.from < oldestKnown; });
    // With steps from 3, 5 and 9 and oldestKnown 6, the search from the back stops at 5; base()
    // points at 9, so 3 and 5 go.
    steps.erase(steps.begin(), kept.base());
}

void EditHistory::Record(Words label, std::uint64_t from, std::uint64_t to) {
    Notice(from);
    if (to == from) return;
    // Where memory runs out here, the history is as it was at `from`.
    fUndo.push_back({std::move(label), from, to});
    fRedo.clear();
    fRevision = to;
}

void EditHistory::Passed(std::uint64_t from, std::uint64_t to) {
    Notice(from);
    fRevision = to;
}

const EditHistory::Step* EditHistory::NextUndo(std::uint64_t revision, std::uint64_t oldestKnown) {
    Notice(revision);
    DropForgotten(fUndo, oldestKnown);
    return fUndo.empty() ? nullptr : &fUndo.back();
}

const EditHistory::Step* EditHistory::NextRedo(std::uint64_t revision, std::uint64_t oldestKnown) {
    Notice(revision);
    DropForgotten(fRedo, oldestKnown);
    return fRedo.empty() ? nullptr : &fRedo.back();
}

void EditHistory::Move(std::vector<Step>& from, std::vector<Step>& to, std::uint64_t revisionFrom,
                       std::uint64_t revisionTo) {
    // Undoing (5, 7] with writes that end at 9 leaves (7, 9] to redo. The callers set fRevision
    // afterwards, since it supplies the 7.
    to.push_back({std::move(from.back().label), revisionFrom, revisionTo});
    from.pop_back();
}

void EditHistory::Undone(std::uint64_t to) {
    Move(fUndo, fRedo, fRevision, to);
    fRevision = to;
}

void EditHistory::Redone(std::uint64_t to) {
    Move(fRedo, fUndo, fRevision, to);
    fRevision = to;
}

}  // namespace vellix
