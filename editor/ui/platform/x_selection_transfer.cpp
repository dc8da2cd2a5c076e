/*
 * Reads the clipboard as a small state machine over a private X connection. start() makes a window
 * and asks the selection's owner which forms it has; each answer travels from readEvents() through
 * handle() to selectionArrived(), or piece by piece to incrementArrived(). targetsArrived() then
 * picks a form and asks again along the same path, with stage_ telling the two answers apart.
 * Success, refusal, a broken connection and the deadline all end in finish(), where the first
 * outcome wins.
 */
#include "x_selection_transfer.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vellumite::ui {

namespace {

// xcb hands over its replies as malloc'd memory, so they must go back through free, not delete.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

} // namespace

// The timer is only prepared here; start() sets it running.
XSelectionTransfer::XSelectionTransfer(QByteArrayList wanted, qsizetype maxBytes,
                                       std::function<void(const ClipboardContent&)> done,
                                       QObject* parent)
    : QObject(parent), wanted_(std::move(wanted)), maxBytes_(maxBytes), done_(std::move(done)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this,
            [this] { finish(ClipboardContent::Outcome::NoAnswer); });
}

// The notifier goes first because it watches the connection's file descriptor, which
// xcb_disconnect closes. Left to the member destructors, it would outlive that descriptor.
XSelectionTransfer::~XSelectionTransfer() {
    notifier_.reset();
    if (connection_)
        xcb_disconnect(connection_);
}

// Costs one round trip to the server. The 0 asks for the atom to be created when the name is new,
// so XCB_ATOM_NONE comes back only when the request itself failed.
std::uint32_t XSelectionTransfer::atom(const QByteArray& name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

void XSelectionTransfer::start(std::chrono::milliseconds deadline) {
    deadline_.start(deadline);
    // The X server itself answers everything up to the conversion request; only the owner can
    // keep us waiting, and the deadline stands over that.
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error is asked for rather than a
    // null pointer tested. The destructor disconnects in this case as well, which frees that
    // object.
    if (xcb_connection_has_error(connection_)) {
        finish(ClipboardContent::Outcome::NoAnswer);
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    // Later pieces of an incremental transfer are announced only by property changes; without this
    // mask incrementArrived() would never be called. The window is never mapped: it exists to hold
    // the property and receive the events.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    clipboard_ = atom("CLIPBOARD");
    targets_ = atom("TARGETS");
    incr_ = atom("INCR");
    property_ = atom("VELLUMITE_CLIPBOARD");
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
    ask(targets_);
}

// Also reached from targetsArrived(), that is, from inside readEvents(), so the reading loop can
// nest. The outer loop then goes on with whatever is left, or stops because finished_ is set.
void XSelectionTransfer::ask(std::uint32_t target) {
    asked_ = target;
    xcb_convert_selection(connection_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    readEvents(); // what came with the replies above is read, not left in the queue
}

void XSelectionTransfer::readEvents() {
    while (!finished_) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (!event)
            break;
        handle(event);
        std::free(event);
    }
    // A null event means either an empty queue or a broken connection, and only this check tells
    // them apart.
    if (!finished_ && xcb_connection_has_error(connection_))
        finish(ClipboardContent::Outcome::NoAnswer);
}

void XSelectionTransfer::handle(const void* generic) {
    const auto& event = *static_cast<const xcb_generic_event_t*>(generic);
    // The top bit marks an event sent by another client, which is how the owner's answer comes: 31
    // arrives as 159, and the mask makes it 31 again.
    switch (event.response_type & 0x7F) {
    case XCB_SELECTION_NOTIFY: {
        const auto& notify = *static_cast<const xcb_selection_notify_event_t*>(generic);
        if (notify.requestor == window_ && notify.target == asked_ && !incremental_)
            selectionArrived(notify.property);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& change = *static_cast<const xcb_property_notify_event_t*>(generic);
        // Our own deletion of the property raises this event too, with another state. Taken for a
        // piece, it would read as empty and end the transfer early.
        if (incremental_ && change.atom == property_ && change.state == XCB_PROPERTY_NEW_VALUE)
            incrementArrived();
        break;
    }
    default:
        break;
    }
}

void XSelectionTransfer::selectionArrived(std::uint32_t property) {
    // No property means that nobody owns the selection or that the owner refused this form.
    if (property == XCB_ATOM_NONE) {
        finish(ClipboardContent::Outcome::NoneOffered);
        return;
    }
    // At most the bound (in 32-bit units, one more to see that there was more); deleted as read.
    const auto units = static_cast<std::uint32_t>(maxBytes_ / 4 + 1);
    // With a bound of 10 bytes this asks for 10 / 4 + 1 = 3 units, up to 12 bytes; the surplus is
    // cut off below.
    const auto reply = owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, units),
        nullptr));
    if (!reply) {
        finish(ClipboardContent::Outcome::NoAnswer);
        return;
    }
    if (reply->type == incr_) {
        // The owner sends the bytes in pieces, each when we delete the last (done above).
        incremental_ = true;
        xcb_flush(connection_);
        return;
    }
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    if (stage_ == Stage::Targets)
        targetsArrived(value);
    else {
        bytes_ = value.left(maxBytes_);
        finish(ClipboardContent::Outcome::Taken);
    }
}

void XSelectionTransfer::incrementArrived() {
    // With a bound of 10 and 7 bytes held, 3 / 4 + 1 = 1 unit is read, up to 4 bytes. The room
    // always exceeds what is missing, so a piece too long to be read whole reaches the bound and
    // ends the transfer.
    const auto room = static_cast<std::uint32_t>((maxBytes_ - bytes_.size()) / 4 + 1);
    const auto reply = owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, room),
        nullptr));
    if (!reply) {
        finish(ClipboardContent::Outcome::NoAnswer);
        return;
    }
    const int length = xcb_get_property_value_length(reply.get());
    bytes_.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    xcb_flush(connection_);
    // An empty piece ends the transfer; past the bound the rest is not needed.
    if (length == 0 || bytes_.size() >= maxBytes_) {
        bytes_.truncate(maxBytes_);
        if (stage_ == Stage::Targets) {
            incremental_ = false;
            targetsArrived(bytes_);
        } else {
            finish(ClipboardContent::Outcome::Taken);
        }
    }
}

void XSelectionTransfer::targetsArrived(const QByteArray& atoms) {
    const auto* listed = reinterpret_cast<const std::uint32_t*>(atoms.constData());
    const qsizetype count = atoms.size() / 4;
    bytes_.clear();
    // The order of wanted_ decides, not the owner's: if A is wanted before B and the owner lists
    // B, A, then A is asked for.
    for (const QByteArray& form : wanted_) {
        const std::uint32_t target = atom(form);
        for (qsizetype i = 0; i < count; ++i)
            if (listed[i] == target && target != XCB_ATOM_NONE) {
                stage_ = Stage::Data;
                type_ = form;
                ask(target);
                return;
            }
    }
    finish(ClipboardContent::Outcome::NoneOffered);
}

// The deadline, an error and an answer can each lead here, hence the guard. The result is copied
// into the queued call, which Qt drops if this object is destroyed before it runs.
void XSelectionTransfer::finish(ClipboardContent::Outcome outcome) {
    if (finished_)
        return;
    finished_ = true;
    deadline_.stop();
    if (notifier_)
        notifier_->setEnabled(false);
    ClipboardContent content;
    content.outcome = outcome;
    if (outcome == ClipboardContent::Outcome::Taken) {
        content.type = type_;
        content.bytes = bytes_;
    }
    // Called from the event loop, never from inside start(): the caller's state is settled.
    QMetaObject::invokeMethod(
        this,
        [this, content] {
            done_(content);
            deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace vellumite::ui
