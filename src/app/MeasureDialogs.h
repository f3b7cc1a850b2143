#pragma once
// The view's dialog command of measuring: Measure > Line Length (the rule
// length report, shown modally over the view).
class CMorvekDoc;
class QWidget;

namespace app {

// Runs the command the id names; false for another id.
bool RunMeasureDialog(int commandId, QWidget* view, const CMorvekDoc& doc);

} // namespace app
