/*
 * Keeps a show's progress apart from its window. BuildSlideList gives the pictures; SlideSteps is
 * made for their count, and the caller takes each slide from NextSlide, then waits while RunStatus
 * stays rsNone, as TimerFired, KeyDown, MouseDown or Closed set it; Ended tells it to stop.
 */
#include "slideshow/core/slide_steps.h"

#include "browser/core/file_list.h"

namespace korimo {

std::vector<SlideEntry> BuildSlideList(const std::string &directory, int sortType)
{
    TFileList list;
    list.SetSortType(sortType);
    list.SetDirectory(directory);
    std::vector<SlideEntry> slides;
    // The count is an upper bound; files of other kinds are left out below.
    slides.reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const std::string path = list.GetFullPath(i);
        const TFileExtType type = FileExtType(path);
        if (type == ftJPEG || type == ftBMP)
            slides.push_back({ path, type });
    }
    return slides;
}

TSlideCommand SlideKeyCommand(int virtualKey)
{
    switch (virtualKey) {
    case 9: // Tab
    case 78: // N
    case 110: // keypad decimal point
        return scNextMusic;
    case 13: // Enter
        return scAttention;
    case 27: // Esc
        return scStop;
    case 32: // Space
        return scNext;
    default:
        return scNone;
    }
}

SlideSteps::SlideSteps(int count, bool loop, bool manual, int showTime)
    : m_count(count)
    , m_loop(loop)
    , m_manual(manual)
    , m_showTime(showTime)
{
}

std::optional<int> SlideSteps::NextSlide()
{
    // m_index starts at -1, so the first call gives slide 0.
    if (Ended() || m_count <= 0)
        return std::nullopt;
    if (m_index + 1 < m_count)
        ++m_index;
    else if (m_loop)
        m_index = 0;
    else
        return std::nullopt;
    m_status = rsNone;
    return m_index;
}

std::vector<int> SlideSteps::Upcoming(int count) const
{
    std::vector<int> next;
    int index = m_index;
    // Works on a copy of the index, so nothing changes; a looping show may repeat slides: with 2
    // slides at index 0, Upcoming(2) is {1, 0}.
    while (int(next.size()) < count && m_count > 0) {
        if (index + 1 < m_count)
            ++index;
        else if (m_loop)
            index = 0;
        else
            break;
        next.push_back(index);
    }
    return next;
}

void SlideSteps::TimerFired()
{
    // A stop or attention already asked for is not overwritten by the timer.
    if (m_status == rsNone)
        m_status = rsNext;
}

TSlideCommand SlideSteps::KeyDown(int virtualKey)
{
    const TSlideCommand command = SlideKeyCommand(virtualKey);
    switch (command) {
    case scAttention:
        m_status = rsAttention;
        break;
    case scStop:
        m_status = rsStop;
        break;
    case scNext:
        m_status = rsNext;
        break;
    case scNone:
    case scNextMusic:
        break;
    }
    return command;
}

void SlideSteps::MouseDown(TSlideButton button)
{
    if (button == sbLeft)
        m_status = rsNext;
    else if (button == sbRight)
        m_status = rsStop;
}

} // namespace korimo
