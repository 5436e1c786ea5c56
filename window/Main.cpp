// The game window and its host duties: events in, the round's records out to widgets, timers and screen.
#include "Main.h"

#include "Form.h"
#include "HeldKeys.h"
#include "HoldForLastFrame.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <tuple>

namespace {
const QColor FormColour = qColour(Form::BackColor);
const QSize ClientPixels = pixelsCovering(twipRect(Form::ClientArea)).size();
}

Main::Main(QWidget* parent) : QWidget(parent), m_button(this)
{
    installBoardAccessibility();
    setWindowTitle(QString::fromLatin1(Form::Caption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(ClientPixels);

    m_button.setText(QString::fromStdString(m_board.Button.Caption));
    m_button.setGeometry(pixelsCovering(twipRect(m_board.Button.Bounds)));
    m_button.setFocus();
    connect(&m_button, &QPushButton::clicked, this, &Main::onButtonClick);
    connect(&m_fingers, &FingerTaps::tapped, this, &Main::onButtonClick);
    askForHeldKeysWithoutRepeatReleases();

    connect(&m_degreeTimer, &ExactTimer::timeout, this, &Main::onDegreeTimer);
    connect(&m_clockTimer, &ExactTimer::timeout, this, &Main::onClockTimer);
}

// Each handler checks its record first: once the rules have switched a control off, nothing
// already on its way from it reaches them.
void Main::onButtonClick()
{
    if (!m_board.Button.Enabled)
        return;
    m_round.Press();
    syncBoard();
}

PromptBox& Main::prompt()
{
    if (!m_prompt)
        m_prompt = std::make_unique<PromptBox>(this);
    return *m_prompt;
}

void Main::onDegreeTimer()
{
    if (!m_board.Degree.Enabled)
        return;
    // A window never painted yet, such as one kept covered, has no box ready: it is built at the first tick instead.
    prompt();
    m_round.SweepTick();
    syncBoard();
}

void Main::onClockTimer()
{
    if (!m_board.Clock.Enabled)
        return;
    // The last tick of the minute falls due with the minute itself; taken first, it brings the
    // sweep hand back to the top before the verdict.
    m_degreeTimer.deliverIfDue();
    m_round.EndRound([this](const std::string& text, const std::string& title) { return askPlayer(text, title); });
    syncBoard();
}

// The rules have stopped the timers and the button by now; passing that on before the box opens
// keeps the nested event loop from delivering anything to them. The box comes first on screen:
// the board's last frame follows inside its event loop.
Answer Main::askPlayer(const std::string& text, const std::string& title)
{
    syncBoard();
    prompt().setSpokenNote(spokenCount(m_round.Pushes, m_round.Pushes > m_round.BestPushes));
    return prompt().ask(text, title) ? Answer::Yes : Answer::No;
}

void Main::syncBoard()
{
    // Both timers started by one event count from the same instant, so the sweep's 600th tick and
    // the end of the minute fall due together.
    const auto now = ExactTimer::Clock::now();
    syncTimer(m_board.Degree, m_degreeTimer, now);
    syncTimer(m_board.Clock, m_clockTimer, now);
    syncButton();
    repaintChanges();
}

void Main::syncTimer(const Timer& record, ExactTimer& timer, ExactTimer::Clock::time_point now)
{
    if (record.Enabled && !timer.isActive())
        timer.start(std::chrono::milliseconds(record.Interval), now);
    else if (!record.Enabled && timer.isActive())
        timer.stop();
}

void Main::syncButton()
{
    if (m_board.Button == m_drawn.Button)
        return;
    const bool reenabled = m_board.Button.Enabled && !m_drawn.Button.Enabled;
    m_button.setEnabled(m_board.Button.Enabled);
    m_button.setText(QString::fromStdString(m_board.Button.Caption));
    if (reenabled)
        m_button.setFocus();
    m_drawn.Button = m_board.Button;
}

void Main::repaintChanges()
{
    auto changed = [](const auto& now, auto& drawn) {
        if (now == drawn)
            return false;
        drawn = now;
        return true;
    };
    bool sweepMoved = false;
    if (changed(m_board.Background, m_drawn.Background))
        repaintTwips(twipRect(m_board.Background.Bounds));
    for (auto [now, drawn] : {std::pair{&m_board.Meter, &m_drawn.Meter}, std::pair{&m_board.Timor, &m_drawn.Timor}}) {
        const QRectF before = m_painter.extentOf(*drawn);
        if (!changed(*now, *drawn))
            continue;
        repaintTwips(before.united(m_painter.extentOf(*now)));
        if (now == &m_board.Timor) {
            sweepMoved = true;
            announceMinuteGone(*this);
        }
    }
    for (auto [now, drawn, control] : {std::tuple{&m_board.Score, &m_drawn.Score, PaintedControl::Score},
                                       std::tuple{&m_board.Record, &m_drawn.Record, PaintedControl::Record},
                                       std::tuple{&m_board.Title, &m_drawn.Title, PaintedControl::Title}}) {
        if (!changed(*now, *drawn))
            continue;
        repaintTwips(m_painter.extentOf(*now));
        announceTextChange(*this, control);
    }
    m_pacer.schedule(sweepMoved);
}

void Main::repaintTwips(const QRectF& twips) { m_pacer.markChanged(pixelsCovering(twips).adjusted(-1, -1, 1, 1)); }

// A close request takes the window down once its last frame is answered (see HoldForLastFrame.h). The desktop's request
// does not come as a spontaneous event on Wayland: the toolkit closes the window as the program itself would.
void Main::closeEvent(QCloseEvent* event)
{
    if (!m_lastFrameAnswered && holdForLastFrame(*this, [this] {
            m_lastFrameAnswered = true;
            close();
        }))
        return event->ignore();
    QWidget::closeEvent(event);
}

void Main::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), FormColour);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(1 / TwipsPerPixel, 1 / TwipsPerPixel);
    const QRectF exposedPixels(event->rect());
    m_painter.draw(painter, m_board, QRectF(exposedPixels.topLeft() * TwipsPerPixel, exposedPixels.size() * TwipsPerPixel));
    // The frame goes to the screen as this returns; the box is built in the idle moment after it.
    if (!m_prompt)
        QMetaObject::invokeMethod(this, [this] { prompt(); }, Qt::QueuedConnection);
}
