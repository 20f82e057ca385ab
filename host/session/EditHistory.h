// The steps of a session that can be taken back and done again.
//
// A step is what one action of a person wrote to the story: the revisions of its writes
// (from, to], which the story's journal holds. Undoing a step writes back what its writes
// replaced, as new revisions; those make the step that redoes it, and redoing makes the
// step to undo again. A new step drops the steps to redo. Where the story made revisions
// that the history was not told of, no step before them can be taken back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/Words.h"

namespace vellix {

class EditHistory {
public:
    struct Step {
        Words label;  // what the person did: “type with-next 2”, typing “2” into “Keep with Next”
        std::uint64_t from = 0;
        std::uint64_t to = 0;
    };

    // An action wrote the revisions (from, to]: a step, unless it wrote nothing.
    void Record(Words label, std::uint64_t from, std::uint64_t to);
    // Writes (from, to] that are no step and that no step depends on: the lock, or writes
    // that took back what the dialog wrote before it was cancelled.
    void Passed(std::uint64_t from, std::uint64_t to);
    // The step to undo, or to redo, at the story's `revision`; null for none, or where the
    // journal holds only the revisions from `oldestKnown` on.
    const Step* NextUndo(std::uint64_t revision, std::uint64_t oldestKnown);
    const Step* NextRedo(std::uint64_t revision, std::uint64_t oldestKnown);
    // The step NextUndo or NextRedo gave was taken back by writes that ended at revision
    // `to`.
    void Undone(std::uint64_t to);
    void Redone(std::uint64_t to);

private:
    // Revisions the history was not told of: nothing before them can be taken back.
    void Notice(std::uint64_t revision);
    // Drops the steps whose revisions the journal no longer holds.
    static void DropForgotten(std::vector<Step>& steps, std::uint64_t oldestKnown);
    static void Move(std::vector<Step>& from, std::vector<Step>& to, std::uint64_t revisionFrom,
                     std::uint64_t revisionTo);

    std::vector<Step> fUndo;  // the last step last
    std::vector<Step> fRedo;
    std::uint64_t fRevision = 0;  // the story's revision as the history last saw it
};

}  // namespace vellix
