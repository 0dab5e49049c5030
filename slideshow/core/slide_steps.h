// The course of a show without its window: which pictures of a folder it shows and in
// what order, when it waits for the timer or the user, and what keys, clicks and the
// timer ask for.
#pragma once

#include "browser/core/file_types.h"
#include "slideshow/core/slide_types.h"

#include <optional>
#include <string>
#include <vector>

namespace korimo {

struct SlideEntry
{
    std::string Path; // full path
    TFileExtType Type = ftOTHER; // ftJPEG or ftBMP
};

// The folder's files as the browser lists them under the current options, in the given
// order, without those whose kind is neither JPEG nor bitmap.
std::vector<SlideEntry> BuildSlideList(const std::string &directory, int sortType);

// What a key of the slide window does: the show's keys by their virtual-key codes.
enum TSlideCommand { scNone, scNextMusic, scAttention, scStop, scNext };
TSlideCommand SlideKeyCommand(int virtualKey);

enum TSlideButton { sbLeft, sbRight, sbOther };

class SlideSteps
{
public:
    SlideSteps(int count, bool loop, bool manual, int showTime);

    // Starts the next slide (the status goes back to rsNone): its index, or none when
    // the user ended the show or the last slide was shown and the show does not loop.
    std::optional<int> NextSlide();
    int Index() const { return m_index; }
    // Up to count slides that follow the current one, in order: those to read ahead.
    std::vector<int> Upcoming(int count) const;

    // The slide timer runs only in a timed show.
    bool TimerWanted() const { return !m_manual; }
    // A show with a display time, or stepped by hand, waits on each slide until the
    // status changes; a timed show without a display time goes straight on.
    bool WaitsOnSlide() const { return m_showTime > 0 || m_manual; }

    TRunStatus RunStatus() const { return m_status; }
    bool Ended() const { return m_status == rsStop || m_status == rsAttention; }

    // The timer: the next slide unless something else was asked for already.
    void TimerFired();
    // A key by virtual-key code; scNextMusic is left to the caller.
    TSlideCommand KeyDown(int virtualKey);
    void MouseDown(TSlideButton button);
    // The slide window was closed.
    void Closed() { m_status = rsStop; }

private:
    int m_count;
    bool m_loop;
    bool m_manual;
    int m_showTime;
    int m_index = -1;
    TRunStatus m_status = rsNone;
};

} // namespace korimo
