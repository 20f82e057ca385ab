// Selections of paragraphs as ranges [[first, last], ...] from 1, ascending and apart, as the
// server sends them: a selection of a million paragraphs is one range, and a request names it
// in a few bytes.

// Whether paragraph `number` lies in the ranges; a binary search.
export function contains(ranges, number) {
  let low = 0;
  let high = ranges.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (ranges[middle][1] < number) low = middle + 1;
    else high = middle;
  }
  return low < ranges.length && ranges[low][0] <= number;
}

// The ranges with paragraph `number` taken out, or added where it is not in them.
export function toggle(ranges, number) {
  const result = [];
  let placed = false;
  for (const [first, last] of ranges) {
    if (number >= first && number <= last) {
      if (first < number) result.push([first, number - 1]);
      if (number < last) result.push([number + 1, last]);
      placed = true;
    } else {
      if (!placed && number < first) {
        result.push([number, number]);
        placed = true;
      }
      result.push([first, last]);
    }
  }
  if (!placed) result.push([number, number]);
  return merge(result);
}

// Ascending and merged where they meet.
export function merge(ranges) {
  const sorted = ranges.slice().sort((a, b) => a[0] - b[0]);
  const merged = [];
  for (const [first, last] of sorted) {
    const previous = merged[merged.length - 1];
    if (previous && first <= previous[1] + 1) previous[1] = Math.max(previous[1], last);
    else merged.push([first, last]);
  }
  return merged;
}

// "1-3,7" for [[1, 3], [7, 7]], "none" for []: what the session's `select` takes.
export function selectText(ranges) {
  if (!ranges.length) return "none";
  return ranges.map(([first, last]) => (first === last ? String(first) : `${first}-${last}`)).join(",");
}

// Whether any of the ranges meets [first, last].
export function meets(ranges, first, last) {
  return ranges.some(([a, b]) => a <= last && b >= first);
}
