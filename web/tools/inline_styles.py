"""Moves the page's inline style attributes into a stylesheet of their own.

The page runs under a Content-Security-Policy whose style-src is 'self', which ignores
every style="..." attribute; the places the markup gives its controls are written as
rules of layout.css instead, each element getting a class that names its rule.
"""
import re

# A start tag holding a style attribute (the page's own markup: attributes in double
# quotes, no ">" inside a value).
_TAG = re.compile(r'<([a-zA-Z][\w-]*)(\s[^<>]*?)?\sstyle="([^"]*)"([^<>]*)>')
_CLASS = re.compile(r'\sclass="([^"]*)"')


def without_inline_styles(markup, prefix="place-"):
    """(markup without style attributes, the stylesheet that gives the same styles)."""
    rules = []

    def move(match):
        name, before, style, after = match.group(1), match.group(2) or "", match.group(3), match.group(4)
        place = f"{prefix}{len(rules)}"
        # Twice the class: the place outranks the stylesheet's rules for kinds of control
        # (input[type=text], .picture-button), as the attribute did.
        rules.append(f".{place}.{place} {{ {style.strip().rstrip(';')}; }}\n")
        attributes = before + after
        if _CLASS.search(attributes):
            attributes = _CLASS.sub(lambda c: f' class="{c.group(1)} {place}"', attributes, count=1)
        else:
            attributes = f' class="{place}"' + attributes
        return f"<{name}{attributes}>"

    markup = _TAG.sub(move, markup)
    if re.search(r"\sstyle=", markup):
        raise ValueError("a style attribute the page's markup cannot hold is left")
    header = "/* Written by web/tools/assemble.py from the places in index.html. */\n"
    return markup, header + "".join(rules)
