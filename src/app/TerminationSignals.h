#pragma once

#include <QObject>

class QSocketNotifier;

// A request from outside to end this program: SIGTERM (a desktop's logout or
// shutdown, kill), SIGHUP (its terminal closed) or SIGINT (Ctrl+C in the
// terminal that started it). The handler only notes the signal; asked() is
// emitted from the event loop, modal windows' loops included, where the
// program can leave its folder as a later start expects.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // Ends this process as the signal would have ended it without a handler,
    // so that whoever sent it sees it in the exit status.
    [[noreturn]] static void endBy(int signal);

signals:
    void asked(int signal);

private:
    QSocketNotifier *m_notifier = nullptr;
};
