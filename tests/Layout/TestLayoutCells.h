#pragma once

#include "Zorvik/Layout/CGroupLayoutCell.h"

#include <string>

// A leaf of the layout tree: it measures to a natural size of its own and records where it
// was placed.
class CTestLeafCell : public Zorvik::Layout::CLayoutCell {
public:
    explicit CTestLeafCell(Zorvik::Core::C2DSize natural = {}) : m_natural(natural) {}

    void Clear() override {}

    void UpdateSize() override
    {
        if (!m_sizeDirty.IsDirty())
            return;
        SetSize(m_natural);
        m_sizeDirty.ClearDirty();
    }

    void Place(const Zorvik::Core::C2DDoubleVector& origin, const Zorvik::Core::C2DPoint& position) override
    {
        ++placeCount;
        m_origin = origin;
        SetPlacedPosition(position, true);
    }

    void SetNatural(Zorvik::Core::C2DSize natural) { m_natural = natural; }
    Zorvik::Core::C2DDoubleVector GetOrigin() const { return m_origin; }

    int placeCount = 0;

private:
    Zorvik::Core::C2DSize m_natural;
};

// A group that counts its placements.
class CCountingGroup : public Zorvik::Layout::CGroupLayoutCell {
public:
    using CGroupLayoutCell::CGroupLayoutCell;

    void Place(const Zorvik::Core::C2DDoubleVector& origin, const Zorvik::Core::C2DPoint& position) override
    {
        ++placeCount;
        CGroupLayoutCell::Place(origin, position);
    }

    int placeCount = 0;
};

// Appends a letter to a shared log each time it runs.
struct CLogListener : Zorvik::Core::ICommand {
    CLogListener(std::string& log, char letter) : log(log), letter(letter) {}
    bool Execute() override
    {
        log += letter;
        return true;
    }
    std::string& log;
    char letter;
};
