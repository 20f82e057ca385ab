// What a virtual list shows of a long list in a box that scrolls: only the items in view and
// a margin are in the page, placed where they would be if all were. A list taller than a
// browser lets a box be is scrolled in proportion: the scroll bar's place picks the item.

// The tallest box a list is given; browsers stop short of some 17 to 33 million pixels.
const tallest = 8_000_000;

export class VirtualList {
  // `scroller` scrolls; `space` (inside it) is given the list's height and clips what lies
  // past it; `block` (inside `space`) holds the items shown, each placed at offsetOf(index).
  constructor(scroller, space, block, { itemHeight, margin }) {
    Object.assign(this, { scroller, space, block, itemHeight, margin, count: 0, base: 0 });
  }

  setCount(count) {
    this.count = count;
    this.space.style.height = Math.min(count * this.itemHeight, tallest) + "px";
  }

  scaled() {
    return this.count * this.itemHeight > tallest;
  }

  visibleItems() {
    return Math.max(1, Math.ceil(this.scroller.clientHeight / this.itemHeight));
  }

  // The item at the top of the box, with the fraction of it scrolled past.
  topItem() {
    if (!this.scaled()) return this.scroller.scrollTop / this.itemHeight;
    const view = this.scroller.clientHeight;
    const room = Math.max(1, tallest - view);
    return (this.scroller.scrollTop / room) * Math.max(0, this.count - view / this.itemHeight);
  }

  // [first, last] from 0 of the items to draw, and the block placed for them; `moved` tells
  // that every item's offset changed. A list of its full height scrolls as the browser
  // scrolls it: its items stay where they are, and only those that come into view are drawn.
  // One scrolled in proportion moves the block each frame, its items placed from a base item
  // that moves on only now and then.
  range() {
    const top = this.topItem();
    const first = Math.max(0, Math.floor(top) - this.margin);
    const last = Math.min(this.count - 1, Math.floor(top) + this.visibleItems() + this.margin);
    let moved = false;
    if (!this.scaled()) {
      moved = this.base !== 0;
      this.base = 0;
      this.block.style.transform = "";
    } else {
      if (Math.abs(first - this.base) > 2000) {
        this.base = first;
        moved = true;
      }
      const blockTop = this.scroller.scrollTop - (top - this.base) * this.itemHeight;
      this.block.style.transform = `translateY(${blockTop}px)`;
    }
    return { first, last, moved };
  }

  // Where item `index` (from 0) lies in the block.
  offsetOf(index) {
    return (index - this.base) * this.itemHeight;
  }

  // Scrolls so that item `index` (from 0) is in view, at the top when it was not.
  reveal(index, alwaysTop = false) {
    const top = this.topItem();
    const visible = this.visibleItems();
    if (!alwaysTop && index >= Math.ceil(top) && index < Math.floor(top) + visible) return;
    if (!this.scaled()) {
      this.scroller.scrollTop = index * this.itemHeight;
    } else {
      const view = this.scroller.clientHeight;
      const span = Math.max(1, this.count - view / this.itemHeight);
      this.scroller.scrollTop = (Math.min(index, span) / span) * Math.max(1, tallest - view);
    }
  }
}

// Elements kept for the items in view, each bound to its item's key while the item stays in
// view, so that scrolling draws only the items that come into view.
export class KeyedPool {
  // `make()` makes an element, which the pool adds to `container`.
  constructor(container, make) {
    Object.assign(this, { container, make, bound: new Map(), free: [] });
  }

  // Binds an element to each key; the elements of other keys are hidden, to be used again.
  // Answers [key, element, fresh] for each key, `fresh` where the element was not the key's.
  bind(keys) {
    const wanted = new Set(keys);
    for (const [key, element] of this.bound) {
      if (wanted.has(key)) continue;
      this.bound.delete(key);
      element.hidden = true;
      this.free.push(element);
    }
    return keys.map((key) => {
      let element = this.bound.get(key);
      if (element) return [key, element, false];
      element = this.free.pop() || this.container.appendChild(this.make());
      element.hidden = false;
      this.bound.set(key, element);
      return [key, element, true];
    });
  }

  clear() {
    for (const element of this.bound.values()) {
      element.hidden = true;
      this.free.push(element);
    }
    this.bound.clear();
  }
}

// Items fetched in blocks as they come into view, and kept while they are near it. `fetch`
// gets [first, last] from 1 and answers the items in order.
export class BlockCache {
  constructor(blockSize, keptBlocks, fetch, arrived) {
    Object.assign(this, { blockSize, keptBlocks, fetch, arrived });
    this.blocks = new Map();  // block number → items
    this.loading = new Set();
    this.count = Infinity;  // the items there are
    this.wanted = [];
    this.generation = 0;
  }

  // The item numbered `number` (from 1), or undefined until its block has come.
  get(number) {
    const block = this.blocks.get(Math.floor((number - 1) / this.blockSize));
    return block && block[(number - 1) % this.blockSize];
  }

  // [number, item] of the items held from `first` to `last` (from 1).
  *heldIn(first, last) {
    for (const [block, items] of this.blocks) {
      const start = block * this.blockSize + 1;
      for (let index = 0; index < items.length; index++) {
        if (start + index >= first && start + index <= last) yield [start + index, items[index]];
      }
    }
  }

  // The items from `first` to `last` (from 1) are in view: their blocks are fetched, two at a
  // time, and then the block before and the block after them, so that a scroll finds the items
  // it comes to there already; blocks far from them are let go.
  want(first, last) {
    const from = Math.floor((first - 1) / this.blockSize);
    const to = Math.floor((last - 1) / this.blockSize);
    this.wanted = [];
    for (let block = from; block <= to; block++) this.wanted.push(block);
    if ((to + 1) * this.blockSize < this.count) this.wanted.push(to + 1);
    if (from > 0) this.wanted.push(from - 1);
    for (const block of this.blocks.keys()) {
      if (this.blocks.size <= this.keptBlocks) break;
      if (block < from - this.keptBlocks / 2 || block > to + this.keptBlocks / 2) this.blocks.delete(block);
    }
    return this.pump(to - from + 1);
  }

  // Starts the loads of the blocks wanted, in order; resolves once those of the first
  // `inView` have come.
  pump(inView = this.wanted.length) {
    const started = [];
    this.wanted.forEach((block, index) => {
      if (this.loading.size >= 2 || this.blocks.has(block) || this.loading.has(block)) return;
      const loaded = this.load(block);
      if (index < inView) started.push(loaded);
    });
    return Promise.all(started);
  }

  async load(block) {
    const generation = this.generation;
    this.loading.add(block);
    try {
      const items = await this.fetch(block * this.blockSize + 1, (block + 1) * this.blockSize);
      if (generation === this.generation) this.blocks.set(block, items);
    } finally {
      this.loading.delete(block);
    }
    if (generation === this.generation) this.arrived();
    this.pump();
  }

  // The items from `first` to `last` changed: those of them in view are taken from `carried`
  // (a map by number) where the answer brought them, else fetched again, at most `most` at a
  // time; the blocks out of view that hold them are let go. What they held is kept until then,
  // so that the change can be marked. Resolves once the items in view have come.
  async changed(first, last, most, carried) {
    const fetches = [];
    const generation = this.generation;
    for (const block of [...this.blocks.keys()]) {
      const start = block * this.blockSize + 1;
      const end = start + this.blockSize - 1;
      if (end < first || start > last) continue;
      if (!this.wanted.includes(block)) {
        this.blocks.delete(block);
        continue;
      }
      const from = Math.max(first, start);
      const to = Math.min(last, end);
      const patched = this.blocks.get(block).slice();
      const missing = [];
      for (let number = from; number <= to; number++) {
        if (carried.has(number)) patched[number - start] = carried.get(number);
        else missing.push(number);
      }
      this.blocks.set(block, patched);
      for (let at = 0; at < missing.length; at += most) {
        const low = missing[at];
        const high = missing[Math.min(missing.length, at + most) - 1];
        fetches.push(this.fetch(low, high).then((items) => {
          const held = this.blocks.get(block);
          if (generation !== this.generation || !held) return;
          const again = held.slice();
          items.forEach((item, index) => { again[low - start + index] = item; });
          this.blocks.set(block, again);
        }));
      }
    }
    await Promise.all(fetches);
  }

  // Everything is fetched anew (another story, or changes too old to tell).
  clear() {
    this.generation++;
    this.blocks.clear();
    this.loading.clear();
  }
}
