// What a virtual list shows of a long list in a box that scrolls: only the items in view and
// a margin are in the page, placed where they would be if all were. A list taller than a
// browser lets a box be is scrolled in proportion: the scroll bar's place picks the item.

// The tallest box a list is given; browsers stop short of some 17 to 33 million pixels.
const tallest = 8_000_000;

export class VirtualList {
  // `scroller` scrolls; `space` (inside it) is given the list's height and clips what lies
  // past it; `block` (inside `space`) holds the items shown, and is moved to where they
  // belong.
  constructor(scroller, space, block, { itemHeight, margin }) {
    Object.assign(this, { scroller, space, block, itemHeight, margin, count: 0 });
  }

  setCount(count) {
    this.count = count;
    this.space.style.height = Math.min(count * this.itemHeight, tallest) + "px";
  }

  visibleItems() {
    return Math.max(1, Math.ceil(this.scroller.clientHeight / this.itemHeight));
  }

  // The item at the top of the box, with the fraction of it scrolled past.
  topItem() {
    const height = this.count * this.itemHeight;
    const view = this.scroller.clientHeight;
    if (height <= tallest) return this.scroller.scrollTop / this.itemHeight;
    const room = Math.max(1, tallest - view);
    return (this.scroller.scrollTop / room) * Math.max(0, this.count - view / this.itemHeight);
  }

  // [first, last] from 0 of the items to draw, and places the block for them.
  range() {
    const top = this.topItem();
    const first = Math.max(0, Math.floor(top) - this.margin);
    const last = Math.min(this.count - 1, Math.floor(top) + this.visibleItems() + this.margin);
    const blockTop = this.scroller.scrollTop - (top - first) * this.itemHeight;
    this.block.style.transform = `translateY(${blockTop}px)`;
    return [first, last];
  }

  // Scrolls so that item `index` (from 0) is in view, at the top when it was not.
  reveal(index, alwaysTop = false) {
    const top = this.topItem();
    const visible = this.visibleItems();
    if (!alwaysTop && index >= Math.ceil(top) && index < Math.floor(top) + visible) return;
    const height = this.count * this.itemHeight;
    if (height <= tallest) {
      this.scroller.scrollTop = index * this.itemHeight;
    } else {
      const view = this.scroller.clientHeight;
      const span = Math.max(1, this.count - view / this.itemHeight);
      this.scroller.scrollTop = (Math.min(index, span) / span) * Math.max(1, tallest - view);
    }
  }
}

// Items fetched in blocks as they come into view, and kept while they are near it. `fetch`
// gets [first, last] from 1 and answers the items in order.
export class BlockCache {
  constructor(blockSize, keptBlocks, fetch, arrived) {
    Object.assign(this, { blockSize, keptBlocks, fetch, arrived });
    this.blocks = new Map();  // block number → items
    this.loading = new Set();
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

  // The items from `first` to `last` (from 1) are in view: their blocks are fetched, the
  // nearest first, two at a time; blocks far from them are let go.
  want(first, last) {
    const from = Math.floor((first - 1) / this.blockSize);
    const to = Math.floor((last - 1) / this.blockSize);
    this.wanted = [];
    for (let block = from; block <= to; block++) this.wanted.push(block);
    for (const block of this.blocks.keys()) {
      if (this.blocks.size <= this.keptBlocks) break;
      if (block < from - this.keptBlocks / 2 || block > to + this.keptBlocks / 2) this.blocks.delete(block);
    }
    return this.pump();
  }

  pump() {
    const started = [];
    for (const block of this.wanted) {
      if (this.loading.size >= 2) break;
      if (this.blocks.has(block) || this.loading.has(block)) continue;
      started.push(this.load(block));
    }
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
    await this.pump();
  }

  // The items from `first` to `last` changed: the blocks that hold them are fetched again,
  // those in view at once. What they held is kept until then, so that the change can be
  // marked. Resolves once the blocks in view have come.
  async changed(first, last) {
    const from = Math.floor((first - 1) / this.blockSize);
    const to = Math.floor((last - 1) / this.blockSize);
    const again = [];
    for (const block of [...this.blocks.keys()]) {
      if (block < from || block > to) continue;
      if (this.wanted.includes(block)) again.push(block);
      else this.blocks.delete(block);
    }
    const generation = this.generation;
    await Promise.all(again.map(async (block) => {
      const items = await this.fetch(block * this.blockSize + 1, (block + 1) * this.blockSize);
      if (generation === this.generation) this.blocks.set(block, items);
    }));
  }

  // Everything is fetched anew (another story, or changes too old to tell).
  clear() {
    this.generation++;
    this.blocks.clear();
    this.loading.clear();
  }
}
