#pragma once
// The interface of every scroll area for assistive technology. Qt 6.4's own answers a child by
// its index without checking it, and its children (the viewport, each scroll bar shown, the
// corner) change as a bar shows or hides. A screen reader's bridge asks for the count and for a
// child in two calls: a bar hidden in between (a page pushed over its screen, a form that grows
// to fit its error texts) made the read run past the list's end and crash the client. These are
// the same children, with the index checked.

namespace ui {

// Installs the interface for the whole application; called by the navigator, which every
// window's screens live under, before any of them is built.
void instalarAreaAccesible();

} // namespace ui
