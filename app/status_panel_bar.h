// StatusPanelBar: the main window's status bar of seven panels of fixed widths (the last
// takes the rest) with the media progress bar placed inside it, after panel 5.
#pragma once

#include <QStatusBar>

#include <array>

class QLabel;
class QProgressBar;

namespace korimo {

class StatusPanelBar : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int kPanelCount = 7;
    // Widths of panels 0..5; panel 6 takes what is left.
    static constexpr std::array<int, kPanelCount - 1> kPanelWidths { 125, 95, 150, 80, 125, 70 };

    explicit StatusPanelBar(QWidget *parent);

    QLabel *panel(int index) const { return m_panels[size_t(index)]; }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    void setPanelAlignment(int index, Qt::Alignment alignment);

    // The progress bar is made a child of this bar: top 4, height the bar's height
    // minus 6, left the widths of panels 0 to 5 plus 3.
    void placeProgressBar(QProgressBar *bar);
    QProgressBar *progressBar() const { return m_progress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanels();

    std::array<QLabel *, kPanelCount> m_panels {};
    QProgressBar *m_progress = nullptr;
};

} // namespace korimo
