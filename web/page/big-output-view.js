// The output box for a text too long for a text box. Chromium lays out a text box's whole
// text whenever its value is set (about 0.6 s a megabyte, wrapped or not, and appending
// re-lays out all of it), so a large output would freeze the page. This view stands in
// the text box's place instead and keeps only the lines in sight (and a few around them)
// in the page; it is read-only, and Copy and Save as Module take the whole text.
'use strict';
window.CorvaneBigOutputView = (() => {
  // Above this many characters (code points) the output goes into the view: a text box
  // of 262,144 characters is laid out in about 0.15 s, the longest pause the page allows
  // itself when it shows an output; a longer text would stall it for longer.
  const kMaxTextBoxChars = 262144;
  // Browsers refuse to make an element taller than some 16 to 33 million pixels; a text
  // taller than this scrolls a spacer of this height, its position scaled to the text's.
  const kMaxSpacerPx = 8000000;
  // Lines kept in the page above and below those in sight.
  const kMarginLines = 8;
  // The line index is built in slices of about this long (ms), so the page answers
  // between them.
  const kIndexSliceMs = 8;
  // The room between the view's border and its text (px), as a text box has.
  const kPaddingPx = 2;
  // The hover tip of the view.
  const kTitle = 'Generated module code (too long to edit here: Copy and Save as Module take all of it)';

  // Whether `text` is short enough for a text box. Characters are counted as code points;
  // a string's length counts UTF-16 units, one or two a code point, so only a length
  // between the limit and twice it needs counting.
  function fitsTextBox(text) {
    if (text.length <= kMaxTextBoxChars) return true;
    if (text.length > 2 * kMaxTextBoxChars) return false;
    let points = 0;
    for (let at = 0; at < text.length; ++at) {
      const unit = text.charCodeAt(at);
      if (unit < 0xdc00 || unit > 0xdfff) ++points;
    }
    return points <= kMaxTextBoxChars;
  }

  const { pause } = window.CorvaneForms;

  // The offsets where the lines of `text` start, a slice at a time. A line break ending
  // the text starts no line. `onSlice(index)` sees the index as it grows; the index
  // stops growing when `cancelled()` says so.
  async function indexLines(text, onSlice, cancelled) {
    const index = { starts: new Uint32Array(4096), count: 1, complete: false, longest: 0 };
    let at = 0;
    let longestLength = -1;
    for (;;) {
      const sliceEnd = performance.now() + kIndexSliceMs;
      while (!index.complete && performance.now() < sliceEnd) {
        for (let step = 0; step < 1024; ++step) {
          const lineStart = index.starts[index.count - 1];
          const next = text.indexOf('\n', at);
          const lineEnd = next < 0 ? text.length : next + 1;
          if (lineEnd - lineStart > longestLength) {
            longestLength = lineEnd - lineStart;
            index.longest = index.count - 1;
          }
          if (next < 0 || next + 1 === text.length) {
            index.complete = true;
            break;
          }
          if (index.count === index.starts.length) {
            const grown = new Uint32Array(index.starts.length * 2);
            grown.set(index.starts);
            index.starts = grown;
          }
          index.starts[index.count++] = next + 1;
          at = next + 1;
        }
      }
      onSlice(index);
      if (index.complete) return index;
      await pause();
      if (cancelled()) return index;
    }
  }

  // Makes the view beside `textBox`, in its place, size and tab order (hidden until it
  // shows a text).
  function create(textBox) {
    const view = document.createElement('div');
    view.dataset.name = 'txtVBAView';
    view.className = 'big-output';
    const place = getComputedStyle(textBox);
    for (const side of ['left', 'top', 'width', 'height']) view.style[side] = place[side];
    view.tabIndex = 0;
    view.title = kTitle;
    view.setAttribute('role', 'textbox');
    view.setAttribute('aria-multiline', 'true');
    view.setAttribute('aria-readonly', 'true');
    view.hidden = true;
    const spacer = document.createElement('div');
    spacer.className = 'big-output-spacer';
    const layer = document.createElement('div');
    layer.className = 'big-output-lines';
    layer.style.left = `${kPaddingPx}px`;
    view.append(spacer, layer);
    textBox.after(view);

    let text = '';
    let index = null;
    let generation = 0;
    let lineHeight = 0;
    const padding = kPaddingPx;
    let contentTop = 0;  // the text's own scroll position (px), before any scaling
    let scrollTopSet = -1;  // the scroll position the view set last
    let endWanted = false;  // Ctrl+End came before the index was complete
    let allSelected = false;
    let shownRange = '';

    const lineCount = () => (index ? index.count : 0);
    const contentHeight = () => lineCount() * lineHeight + 2 * padding;
    const spacerHeight = () => Math.min(contentHeight(), kMaxSpacerPx);
    const contentMax = () => Math.max(0, contentHeight() - view.clientHeight);
    const scrollMax = () => Math.max(0, spacerHeight() - view.clientHeight);
    // The scroll bar's position for the text's and back: the same unless scaled.
    const toScrollTop = (top) => (contentMax() > 0 ? top * scrollMax() / contentMax() : 0);
    const toContentTop = (scrollTop) => (scrollMax() > 0 ? scrollTop * contentMax() / scrollMax() : 0);

    function lineText(line) {
      const start = index.starts[line];
      // The last line of an index still growing ends where the next break is.
      let end = line + 1 < index.count ? index.starts[line + 1]
        : (index.complete ? text.length : text.indexOf('\n', start) + 1 || text.length);
      if (end > start && text.charCodeAt(end - 1) === 10) --end;
      if (end > start && text.charCodeAt(end - 1) === 13) --end;
      return text.slice(start, end);
    }

    // Puts the lines in sight (with the margin) into the layer, placed where they show.
    function render(force = false) {
      if (!index) return;
      const first = Math.max(0, Math.floor((contentTop - padding) / lineHeight) - kMarginLines);
      const last = Math.min(lineCount(),
        Math.ceil((contentTop + view.clientHeight - padding) / lineHeight) + kMarginLines);
      const top = view.scrollTop + padding + first * lineHeight - contentTop;
      layer.style.top = `${top}px`;
      const range = `${first}:${last}`;
      if (range === shownRange && !force) return;
      shownRange = range;
      // The number of the first line kept, for whoever needs to know which lines these are.
      layer.dataset.first = String(first);
      const lines = [];
      for (let line = first; line < last; ++line) {
        const element = document.createElement('div');
        element.textContent = lineText(line);
        lines.push(element);
      }
      layer.replaceChildren(...lines);
    }

    function scrollTo(top) {
      contentTop = Math.min(Math.max(0, top), contentMax());
      const scrollTop = toScrollTop(contentTop);
      view.scrollTop = scrollTop;
      scrollTopSet = view.scrollTop;
      render();
    }

    view.addEventListener('scroll', () => {
      // A scroll the view did not make (the scroll bar, a native wheel) moves the text.
      if (view.scrollTop !== scrollTopSet) {
        contentTop = toContentTop(view.scrollTop);
        scrollTopSet = view.scrollTop;
      }
      render();
    });
    // A scaled scroll bar moves many lines a pixel, so the wheel moves the text itself.
    view.addEventListener('wheel', (event) => {
      if (contentHeight() <= kMaxSpacerPx || event.ctrlKey) return;
      event.preventDefault();
      const unit = [1, lineHeight, view.clientHeight][event.deltaMode] || 1;
      scrollTo(contentTop + event.deltaY * unit);
      view.scrollLeft += event.deltaX * unit;
    }, { passive: false });

    // The keys of a read-only text box; Tab and Shift+Tab move on as usual.
    function onKey(event) {
      // A page is the lines wholly in sight less one, which stays in sight.
      const page = lineHeight * Math.max(1, Math.floor((view.clientHeight - padding) / lineHeight) - 1);
      const ctrl = event.ctrlKey || event.metaKey;
      const moves = {
        ArrowDown: () => scrollTo(contentTop + lineHeight),
        ArrowUp: () => scrollTo(contentTop - lineHeight),
        PageDown: () => scrollTo(contentTop + page),
        PageUp: () => scrollTo(contentTop - page),
        ArrowLeft: () => { view.scrollLeft -= 3 * lineHeight; },
        ArrowRight: () => { view.scrollLeft += 3 * lineHeight; },
        Home: () => (ctrl ? scrollTo(0) : (view.scrollLeft = 0)),
        End: () => {
          if (!ctrl) {
            view.scrollLeft = view.scrollWidth;
            return;
          }
          endWanted = !index.complete;
          scrollTo(contentMax());
        },
      };
      if (ctrl && event.key.toLowerCase() === 'a' && !event.altKey) {
        selectAll();
      } else if (moves[event.key] && !event.altKey && (!ctrl || /^(Home|End)$/.test(event.key))) {
        moves[event.key]();
      } else {
        return;
      }
      event.preventDefault();
    }
    view.addEventListener('keydown', onKey);

    // Ctrl+A selects the whole text, and a copy takes the whole text unless some of the
    // lines in sight are selected with the pointer.
    function selectAll() {
      allSelected = true;
      view.classList.add('all-selected');
      window.getSelection().removeAllRanges();
    }
    view.addEventListener('mousedown', () => {
      allSelected = false;
      view.classList.remove('all-selected');
    });
    document.addEventListener('copy', (event) => {
      if (view.hidden) return;
      const selection = window.getSelection();
      const inView = selection.rangeCount > 0 && view.contains(selection.anchorNode);
      if (!inView && document.activeElement !== view) return;
      if (inView && !selection.isCollapsed && !allSelected) return;
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    });

    // The widest line makes the text's width; the longest is measured as a stand-in.
    function fitWidth() {
      const probe = document.createElement('div');
      probe.textContent = lineText(index.longest);
      layer.append(probe);
      spacer.style.width = `${probe.offsetWidth + 2 * padding}px`;
      probe.remove();
      render(true);
    }

    function measureLines() {
      const probe = document.createElement('div');
      probe.textContent = 'X';
      layer.replaceChildren(probe);
      lineHeight = probe.offsetHeight || 13;
      layer.replaceChildren();
    }

    // Shows `fullText`; resolves when its line index is complete (or another text came).
    async function show(fullText) {
      const mine = ++generation;
      text = fullText;
      index = null;
      contentTop = 0;
      endWanted = false;
      allSelected = false;
      view.classList.remove('all-selected');
      shownRange = '';
      spacer.style.width = '0';
      view.hidden = false;
      measureLines();
      view.scrollTop = 0;
      view.scrollLeft = 0;
      scrollTopSet = 0;
      await indexLines(fullText, (grown) => {
        if (mine !== generation) return;
        index = grown;
        spacer.style.height = `${spacerHeight()}px`;
        if (endWanted) scrollTo(contentMax());
        else scrollTo(contentTop);
        render(true);
        if (grown.complete) fitWidth();
      }, () => mine !== generation);
    }

    function hide() {
      ++generation;
      text = '';
      index = null;
      view.hidden = true;
      layer.replaceChildren();
      spacer.style.height = '0';
    }

    return {
      element: view,
      show,
      hide,
      selectAll,
      shown: () => !view.hidden,
    };
  }

  return { fitsTextBox, create };
})();
