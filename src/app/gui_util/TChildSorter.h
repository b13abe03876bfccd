#pragma once

// A tree window that sorts the direct children of its selected item; the main
// frame's sort command finds the focused one through this interface.
class TChildSorter {
public:
    virtual ~TChildSorter() = default;
    virtual void SortSelectedChildren() = 0;
};
