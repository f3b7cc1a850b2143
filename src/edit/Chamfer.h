#pragma once
// Chamfers (Chamfer.cpp): the corner of two lines cut by a straight line.
// Each edited line is replaced in its slot by an edited copy; new ends are
// nodes found or added with merging. Every refusal returns false before
// anything changes. Everything is recorded into the transaction passed in;
// the user's chamfer is one step of its own (kTextChamfer).
class CElement;
class Section;
class UndoTransaction;
struct ChamferValues;

namespace edit {

constexpr int kTextChamfer = 385;

// Cuts the corner of two lines by a line from distance1 along the first
// to distance2 along the second, measured from the corner; either below
// 0.001 joins them at the corner.
bool DoChamfer(Section& section, CElement* first, CElement* second, double x1, double y1, double x2, double y2,
                double distance1, double distance2, UndoTransaction& tx);
// The chamfer the user's values give (ChamferDistances.h): each
// combination of given values is tried in turn until one is made.
// Ignored, nothing tried: not two lines of this section, or parallel.
enum class ChamferOutcome { Made, NoCombination, Ignored };
ChamferOutcome ChamferByValues(Section& section, CElement* first, CElement* second, double x1, double y1, double x2,
                               double y2, const ChamferValues& values, UndoTransaction& tx);

} // namespace edit
