// A button's pressed look drawn with the next frame instead of inside the press.
#pragma once

#include <QObject>

class QAbstractButton;

class PressedLookDeferral : public QObject {
public:
    explicit PressedLookDeferral(QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton& m_button;
    bool m_pressing = false;
};
