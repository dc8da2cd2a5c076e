// The other side of the desktop for the window tests under Xvfb:
//
//   desktop_probe own silent|lists-png|big-png   hold the CLIPBOARD until killed ("ready" once
//                                                 held): answer nothing; list image/png but never
//                                                 send it; or send a 24 x 21 PNG whose image data
//                                                 runs on with 16 GiB of zeros (about 17 MB),
//                                                 incrementally, as a hostile owner would
//   desktop_probe ping WINDOW COUNT GAP_MS        send _NET_WM_PING COUNT times as a window
//                                                 manager does and print the slowest answer in
//                                                 milliseconds (an unanswered ping counts 5000)
#include <xcb/xcb.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Asks the server and waits for the reply, so each call costs one round trip. The 0
// (only_if_exists) makes the server create the atom if nobody has used the name yet. A failed
// request gives XCB_ATOM_NONE. The reply is allocated by xcb and must be freed here.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return result;
}

// Appends the value high byte first, the order PNG uses for its numbers: 24 goes out as 00 00 00
// 18.
void put32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends one PNG chunk. The length counts the data alone, while the CRC covers type and data, so
// start is taken after the length is written. With no data, as for IEND, the CRC still runs over
// the four type bytes.
void chunk(Bytes& out, const char* type, const std::uint8_t* data, std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Deflates input into out with a full flush, so the piece stands alone and can be repeated.
void deflatePiece(z_stream& z, const Bytes& input, int flush, Bytes& out) {
    // zlib declares next_in without const, but deflate only reads through it.
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    std::uint8_t buffer[1 << 16];
    do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        // A completely filled buffer may mean that more output is pending, so the loop goes round
        // again until deflate leaves some room unused.
        deflate(&z, flush);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
}

// A 24 x 21 RGB picture, the default background with pixel (row 4, column 9) in colour 2, its
// image data going on with 16 GiB of zeros after the rows.
Bytes bigPng() {
    Bytes rows;
    for (int y = 0; y < 21; ++y) {
        // Each PNG row starts with a filter byte, 0 for none, so a row is 1 + 24 * 3 = 73 bytes
        // and the picture 1533.
        rows.push_back(0);
        for (int x = 0; x < 24; ++x) {
            const bool lit = y == 4 && x == 9;
            // Colour 2 (red) on colour 6 (blue), as the editor's palette has them.
            const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(lit ? 153 : 30),
                                         static_cast<std::uint8_t>(lit ? 41 : 0),
                                         static_cast<std::uint8_t>(lit ? 15 : 184)};
            rows.insert(rows.end(), rgb, rgb + 3);
        }
    }
    // One z_stream serves all the pieces. The zlib header comes out with the rows only, so
    // zeroPiece carries none and can be repeated in mid-stream. The full flush before it also
    // means it refers to nothing earlier.
    z_stream z{};
    deflateInit(&z, 9);
    Bytes stream;
    deflatePiece(z, rows, Z_FULL_FLUSH, stream);
    Bytes zeroPiece;
    deflatePiece(z, Bytes(1 << 20, 0), Z_FULL_FLUSH, zeroPiece);
    // 16384 copies of a deflated 1 MiB of zeros make the 16 GiB, though only one copy was ever
    // compressed.
    for (int i = 0; i < 16384; ++i)
        stream.insert(stream.end(), zeroPiece.begin(), zeroPiece.end());
    deflatePiece(z, {}, Z_FINISH, stream);
    deflateEnd(&z);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, 24);
    put32(header, 21);
    // Bit depth 8, colour type 2 (RGB), then the standard compression and filter methods and no
    // interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk(png, "IHDR", header.data(), header.size());
    // The stream is cut into chunks of at most 1 MiB; a PNG reader joins consecutive IDAT chunks
    // into one stream again.
    for (std::size_t at = 0; at < stream.size(); at += 1 << 20)
        chunk(png, "IDAT", stream.data() + at, std::min<std::size_t>(1 << 20, stream.size() - at));
    chunk(png, "IEND", nullptr, 0);
    return png;
}

// One incremental send in progress, found again by its window and property. sent counts the bytes
// handed over, and goes one past the picture's size once the empty closing piece has been written.
struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    std::size_t sent;
};

int own(const std::string& mode) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    // The window is never mapped; it exists because a selection must be owned by a window.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD"), targets = atom(c, "TARGETS"),
                     png = atom(c, "image/png"), incr = atom(c, "INCR");
    // Built before the clipboard is claimed, so that no requestor waits while the picture is
    // compressed.
    const Bytes picture = mode == "big-png" ? bigPng() : Bytes{};
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::printf("ready %zu\n", picture.size());
    // Output to a pipe is buffered, so without this a waiting test would not see the line while
    // the loop below runs.
    std::fflush(stdout);
    std::vector<Transfer> transfers;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The top bit only marks events sent by another client, and is masked off.
        const int type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST && mode != "silent") {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = request->property;
            bool answer = true;
            if (request->target == targets) {
                const xcb_atom_t listed[] = {targets, png};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    XCB_ATOM_ATOM, 32, 2, listed);
            } else if (request->target == png && mode == "big-png") {
                const auto size = static_cast<std::uint32_t>(picture.size());
                // Announces an incremental transfer: the property has type INCR and holds the
                // total size, not picture data. The data starts when the requestor deletes this
                // property.
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    incr, 32, 1, &size);
                // Deletions on another client's window are reported only if asked for. This must
                // come before the notify event, since the requestor may delete the property as
                // soon as it is told.
                const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, request->requestor, XCB_CW_EVENT_MASK, &events);
                transfers.push_back({request->requestor, request->property, 0});
            } else {
                answer = false; // lists-png: never sends what it lists
            }
            if (answer)
                xcb_send_event(c, 0, request->requestor, 0, reinterpret_cast<const char*>(&notify));
            xcb_flush(c);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            // Each deletion asks for the next piece; the notifications caused by writing a piece
            // have another state and are passed over. A picture of 100000 bytes would go as 65536,
            // 34464 and then 0 bytes, the empty piece marking the end. sent is then 100001, so
            // later deletions get no answer.
            for (Transfer& t : transfers)
                if (t.requestor == change->window && t.property == change->atom &&
                    change->state == XCB_PROPERTY_DELETE && t.sent <= picture.size()) {
                    const std::size_t piece =
                        std::min<std::size_t>(1 << 16, picture.size() - t.sent);
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, t.requestor, t.property, png, 8,
                                        static_cast<std::uint32_t>(piece), picture.data() + t.sent);
                    t.sent += piece == 0 ? 1 : piece;
                    xcb_flush(c);
                }
        }
        std::free(event); // errors (a requestor gone midway) are events too, and ignored
    }
    return 0;
}

int ping(xcb_window_t target, int count, int gapMs) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Qt sends its answer to the root window for StructureNotify (and the window manager's
    // SubstructureRedirect) listeners.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Event masks are kept per client, so this does not disturb what the window manager selected
    // on the root window.
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS"), netPing = atom(c, "_NET_WM_PING");
    long slowest = 0;
    for (int i = 0; i < count; ++i) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = protocols;
        message.data.data32[0] = netPing;
        // A different number for each ping keeps a late answer to an earlier one from being
        // counted for this one.
        message.data.data32[1] = static_cast<std::uint32_t>(1000 + i); // the timestamp echoed
        message.data.data32[2] = target;
        const auto sent = std::chrono::steady_clock::now();
        // With an empty event mask the server delivers the event to the client that created the
        // window.
        xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        long took = 5000;
        while (std::chrono::steady_clock::now() - sent < std::chrono::seconds(5)) {
            // Polling rather than waiting lets the five-second limit end the loop when nothing
            // arrives.
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (!event) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            const auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event);
            // The type is tested first, because the data fields mean something only in a client
            // message. The result is worked out before the event is freed.
            const bool answer = (event->response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
                                reply->data.data32[0] == netPing &&
                                reply->data.data32[1] == static_cast<std::uint32_t>(1000 + i);
            std::free(event);
            if (answer) {
                took = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - sent)
                                             .count());
                break;
            }
        }
        slowest = std::max(slowest, took);
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
    std::printf("%ld\n", slowest);
    xcb_disconnect(c);
    return 0;
}

} // namespace

// Any own mode other than silent and big-png behaves as lists-png. Base 0 lets the window id be
// given in decimal or as 0x hex. Status 2 stands for bad usage and also for a display that cannot
// be reached.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "own")
        return own(argv[2]);
    if (argc == 5 && std::string(argv[1]) == "ping")
        return ping(static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)),
                    std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: desktop_probe own MODE | ping WINDOW COUNT GAP_MS\n");
    return 2;
}
