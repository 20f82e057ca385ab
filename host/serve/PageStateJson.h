// The parts of the page's state that vellix serve writes as JSON for a window: what it has
// selected, which of their own settings the selected paragraphs may take back, the locales
// and the words of the locale, and which paragraphs changed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "serve/PageWindows.h"
#include "session/ViewSnapshot.h"
#include "text/Document.h"

namespace vellix {

// {"kind": "paragraphs", "count": 4, "ranges": [[2, 4], [7, 7]], "style": null}: the
// paragraphs from 1, ascending and merged; {"kind": "style", "count": 0, "ranges": [],
// "style": "Heading"}; or "nothing".
std::string SelectionJson(Story& story, const PageSelection& selection);

// ["keepWithNext", ...]: the settings that a selected paragraph of a style sets itself, in
// the order of the keep setting table; a pass over the selected rows' masks.
std::string ResettableJson(const Story& story, const PageSelection& selection);

// [{"code": 1, "name": ...}, ...]: every locale Vellix knows.
std::string LocalesJson();

// {"on": "on", "off": "off", "start": {"anywhere": "Anywhere", ...}}: the words the story
// table shows for a setting's value, those of the change reports; where a paragraph starts by
// the drop-down's entry, translated where the string tables have it.
std::string CellWordsJson(const Translator& translate);

// The most paragraph ranges that a change lists; more are sent as the one range from the
// first to the last, which holds them all.
inline constexpr std::size_t kMaxChangedRanges = 64;

// [[first, last], ...], from 1: the ranges, or the one that holds them all.
std::string ChangedRowsJson(const std::vector<ParagraphRange>& ranges);

}  // namespace vellix
