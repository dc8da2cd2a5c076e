#include "desktop.h"

#include "dialogs.h"

#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace vellumite::ui {

namespace {

const char* const Opener = "xdg-open";
// Enough of the opener's error output for its last line, however much it writes.
constexpr qsizetype ErrorTailSize = 4096;

int running = 0;

// One run of the opener, watched from the event loop; it deletes itself when the run is over.
class HandOver : public QObject {
public:
    HandOver(const QString& path, QWidget* parent) : QObject(parent), path_(path), box_(parent) {
        ++running;
        process_.setProgram(Opener);
        process_.setArguments({path});
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        connect(&process_, &QProcess::readyReadStandardError, this, [this] { keepErrorTail(); });
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                end(QString("%1 could not be started.").arg(Opener));
        });
        connect(&process_, &QProcess::finished, this,
                [this](int exitCode, QProcess::ExitStatus exitStatus) {
                    keepErrorTail();
                    if (exitStatus == QProcess::CrashExit)
                        end(QString("%1 ended abnormally.").arg(Opener));
                    else if (exitCode != 0)
                        end(QString("%1 ended with status %2%3")
                                .arg(Opener)
                                .arg(exitCode)
                                .arg(lastErrorLine()));
                    else
                        end({});
                });
        process_.start();
    }

    ~HandOver() override {
        process_.disconnect(this);
        if (process_.state() != QProcess::NotRunning) {
            // The window is going; the viewer the opener may have started is left alone.
            process_.kill();
            process_.waitForFinished(1000);
        }
        uncount();
    }

private:
    void uncount() {
        if (counted_) {
            counted_ = false;
            --running;
        }
    }

    void keepErrorTail() {
        errorTail_ += process_.readAllStandardError();
        if (errorTail_.size() > ErrorTailSize)
            errorTail_ = errorTail_.right(ErrorTailSize);
    }

    // ": <the last line the opener wrote to its error output>." or "."
    QString lastErrorLine() const {
        const QStringList lines =
            QString::fromLocal8Bit(errorTail_).split('\n', Qt::SkipEmptyParts);
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            const QString text = line->trimmed();
            if (!text.isEmpty())
                return ": " + text.left(200) + (text.endsWith('.') ? "" : ".");
        }
        return ".";
    }

    // The box comes from the event loop, after the process has let go of its signals.
    void end(const QString& failure) {
        if (ended_)
            return;
        ended_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, failure] {
                if (!failure.isEmpty() && box_) {
                    showMessage(box_,
                                QString("The text could not be shown.\n%1\nThe text is in %2")
                                    .arg(failure, path_),
                                "Vellumite", ButtonSet::Ok);
                }
                uncount();
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QString path_;
    QPointer<QWidget> box_;
    QProcess process_;
    QByteArray errorTail_;
    bool ended_ = false;
    bool counted_ = true;
};

} // namespace

void openWithDesktop(const QString& path, QWidget* parent) {
    new HandOver(path, parent);
}

int handOversRunning() {
    return running;
}

} // namespace vellumite::ui
