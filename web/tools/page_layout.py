"""The page's layout from the rules model's control tables: each control's place (twips,
15 to a pixel) and the windows' tab order.

The markup (web/page/index.html) holds each control once, as an element whose
data-name is the control's name inside the window element whose id is the window's
name; it says nothing about where a control stands or when Tab reaches it. Here each
tabled control gets its place as left, top, width and height, each window's client
area its size, and the controls that take the focus are put in the order of their tab
indices among their siblings (a frame counts from the first control in it), so that Tab
reaches them as on the desktop; what takes no focus keeps its place in the markup (later
elements are drawn over earlier ones).
"""
import html.parser
import re

FOCUSABLE = {"TextBox", "CheckBox", "OptionButton", "ComboBox", "ListBox", "PictureButton"}
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
PLACED = re.compile(r"(^|;)\s*(left|top|width|height)\s*:")


class Node:
    def __init__(self, tag, attrs, start, start_end, parent):
        self.tag, self.attrs = tag, dict(attrs)
        self.start, self.start_end, self.end = start, start_end, start_end
        self.parent, self.children = parent, []


class Tree(html.parser.HTMLParser):
    """Every element's extent in the markup, with its attributes and its children."""

    def __init__(self, markup):
        super().__init__(convert_charrefs=False)
        self.markup = markup
        self.line_starts = [0] + [i + 1 for i, c in enumerate(markup) if c == "\n"]
        self.root = Node("", {}, 0, 0, None)
        self.open = [self.root]
        self.feed(markup)
        self.close()
        self.root.end = len(markup)

    def position(self):
        line, column = self.getpos()
        return self.line_starts[line - 1] + column

    def handle_starttag(self, tag, attrs):
        start = self.position()
        node = Node(tag, attrs, start, start + len(self.get_starttag_text()), self.open[-1])
        self.open[-1].children.append(node)
        if tag not in VOID:
            self.open.append(node)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if self.open[-1].tag != tag:
            raise SystemExit(f"index.html: </{tag}> at line {self.getpos()[0]} closes "
                             f"<{self.open[-1].tag}>")
        node = self.open.pop()
        node.end = self.markup.index(">", self.position()) + 1


def pixels(twips):
    """As the desktop counts them: 15 twips to a pixel, halves up."""
    return (twips + 7) // 15


def style_of(place):
    left, top, width, height = (pixels(v) for v in place)
    return f"left:{left}px;top:{top}px;width:{width}px;height:{height}px"


def with_style(start_tag, style, where):
    """The start tag with `style` before any style it has."""
    found = re.search(r'\sstyle="([^"]*)"', start_tag)
    if found is None:
        end = len(start_tag) - (2 if start_tag.endswith("/>") else 1)
        return start_tag[:end] + f' style="{style}"' + start_tag[end:]
    if PLACED.search(found.group(1)):
        raise SystemExit(f"index.html places {where} itself: its place is its table's")
    return (start_tag[:found.start(1)] + style + ";" + found.group(1) +
            start_tag[found.end(1):])


class Layout:
    def __init__(self, markup, tables):
        self.markup, self.tables = markup, tables
        self.tree = Tree(markup)

    def row(self, node, form):
        if form is None:
            return None
        return self.tables[form].get(node.attrs.get("data-name"))

    def first_tab(self, node, form):
        """The smallest tab index of a control that takes the focus in `node`, or None."""
        row = self.row(node, form)
        if row is not None and row["kind"] in FOCUSABLE and row["tabIndex"] >= 0:
            return row["tabIndex"]
        inner = [t for t in (self.first_tab(c, form) for c in node.children) if t is not None]
        return min(inner) if inner else None

    def render(self, node, form=None):
        window = node.attrs.get("id")
        if form is None and window in self.tables and "window" in node.attrs.get("class", ""):
            form = window
        start_tag = self.markup[node.start:node.start_end]
        row = self.row(node, form)
        if row is not None and node.attrs.get("data-name") != form and any(row["place"]):
            start_tag = with_style(start_tag, style_of(row["place"]),
                                   f"{form}/{node.attrs['data-name']}")
        if form is not None and "client" in node.attrs.get("class", "").split() \
                and node.parent.attrs.get("id") == form:
            width, height = (pixels(v) for v in self.tables[form][form]["place"][2:])
            if width:
                start_tag = with_style(start_tag, f"width:{width}px;height:{height}px",
                                       f"{form}'s client")
        children = node.children
        # The slots of the siblings that take the focus get them in tab order.
        tabs = [self.first_tab(c, form) for c in children]
        moved = sorted((c for c, t in zip(children, tabs) if t is not None),
                       key=lambda c: self.first_tab(c, form))
        order = iter(moved)
        placed = [next(order) if t is not None else c for c, t in zip(children, tabs)]
        out = [start_tag]
        at = node.start_end
        for slot, child in zip(children, placed):
            out.append(self.markup[at:slot.start])
            out.append(self.render(child, form))
            at = slot.end
        out.append(self.markup[at:node.end])
        return "".join(out)


def laid_out(markup, tables):
    """`markup` with every tabled control in its place and the windows in tab order."""
    layout = Layout(markup, tables)
    return layout.render(layout.tree.root)
