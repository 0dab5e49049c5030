// TDockPanel: a dock widget that reports a change of its visibility before the change
// takes effect, so a handler still reads the old visibility.
#pragma once

#include <QDockWidget>

namespace korimo {

class TDockPanel : public QDockWidget
{
    Q_OBJECT

public:
    explicit TDockPanel(QWidget *parent = nullptr);
    explicit TDockPanel(const QString &title, QWidget *parent = nullptr);

    void setVisible(bool visible) override;

signals:
    void OnVisibleChange(korimo::TDockPanel *Sender);
};

} // namespace korimo
