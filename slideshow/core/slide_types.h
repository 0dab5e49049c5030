// The published types of the slideshow: window styles, what ended a slide, and how a
// picture is fitted into the slide window.
#pragma once

namespace korimo {

enum TDispStyle { dsWindow, dsScreen, dsWindowCenter };

enum TRunStatus { rsNone, rsNext, rsStop, rsAttention };

enum TStrechType { stNone, stAllway, stIfBig };

} // namespace korimo
