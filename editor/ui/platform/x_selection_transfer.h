// One read of the X CLIPBOARD selection on a connection of its own: TARGETS first, then the first
// wanted form the owner lists, with incremental (INCR) transfers followed up to a byte bound. It
// is driven by a socket notifier and bounded by a timer, so nothing here ever waits.
#pragma once

#include "clipboard_reading.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

namespace vellumite::ui {

class XSelectionTransfer : public QObject {
public:
    XSelectionTransfer(QByteArrayList wanted, qsizetype maxBytes,
                       std::function<void(const ClipboardContent&)> done, QObject* parent);
    ~XSelectionTransfer() override;

    // Starts the read; done follows once, and the transfer then deletes itself.
    void start(std::chrono::milliseconds deadline);

private:
    enum class Stage { Targets, Data };

    void readEvents();
    void handle(const void* event); // an xcb_generic_event_t
    void selectionArrived(std::uint32_t property);
    void incrementArrived();
    void targetsArrived(const QByteArray& atoms);
    void ask(std::uint32_t target);
    std::uint32_t atom(const QByteArray& name);
    void finish(ClipboardContent::Outcome outcome);

    QByteArrayList wanted_;
    qsizetype maxBytes_;
    std::function<void(const ClipboardContent&)> done_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t clipboard_ = 0, targets_ = 0, incr_ = 0, property_ = 0;
    std::uint32_t asked_ = 0;
    Stage stage_ = Stage::Targets;
    bool incremental_ = false;
    bool finished_ = false;
    QByteArray type_;
    QByteArray bytes_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer deadline_;
};

} // namespace vellumite::ui
