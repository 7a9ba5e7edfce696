// Times whole programs from their start to the moment their window is on the
// screen and to the moment it first holds painted pixels, and measures their
// peak memory, on the X server of $DISPLAY.
//
//   startup-timer --runs N --out FILE.json
//                 --case NAME TITLE PROGRAM [ARG ...] [--case ...]
//
// The cases run in turn, one run of each per round (the order turned round
// every other round), so that whatever else the machine does falls on all of
// them alike. One warm-up round (file caches, fonts, settings a first start
// installs) is not counted. A run is timed to the moment a top-level window
// whose title holds TITLE is mapped (the server has it on the screen) and to
// the first drawing into that window the server reports (DAMAGE). The program
// is then left to paint for a moment, stopped with SIGTERM, and its peak
// resident size read from the kernel's accounting of the child. The medians
// go to FILE.json, and with two cases or more, the medians of each round's
// ratios of the first case to the second.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Case
{
    std::string name;
    std::string title;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
    std::vector<double> paintedMilliseconds;
    std::vector<long> peakKilobytes;
};

// When a run's window was mapped and first painted.
struct Shown
{
    std::chrono::steady_clock::time_point mapped;
    std::chrono::steady_clock::time_point painted;
};

constexpr int kSettleMilliseconds = 700;
constexpr int kTimeoutMilliseconds = 30000;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "startup-timer: %s\n", message.c_str());
    std::exit(1);
}

class Display
{
public:
    Display()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            fail("no X display (set DISPLAY)");
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        const xcb_window_t root = screens.data->root;
        // Without a window manager every top-level window is a child of the
        // root, so the root's substructure events report each one made and
        // mapped.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        m_netWmName = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        xcb_flush(m_connection);
    }

    ~Display() { xcb_disconnect(m_connection); }

    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Waits until a window whose title holds `title` is mapped, and then
    // until the program first draws into it; nothing when the deadline passes
    // or the child ends first. Every top-level window is watched for drawing
    // from the moment it is made, before its title is known, so that no
    // drawing between its mapping and this program's look at it is missed.
    std::optional<Shown> waitForWindow(const std::string &title, pid_t child)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMilliseconds);
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        std::vector<std::pair<xcb_window_t, xcb_damage_damage_t>> watched;
        xcb_window_t target = XCB_NONE;
        Shown shown;
        std::optional<Shown> result;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const uint8_t type = event->response_type & 0x7f;
                const auto now = std::chrono::steady_clock::now();
                if (type == XCB_CREATE_NOTIFY) {
                    const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
                    const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    watched.emplace_back(window, damage);
                    xcb_flush(m_connection);
                } else if (type == XCB_MAP_NOTIFY && target == XCB_NONE) {
                    const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                    if (titleOf(window).find(title) != std::string::npos) {
                        target = window;
                        shown.mapped = now;
                    }
                } else if (type == m_damageEvent) {
                    const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                    if (target != XCB_NONE && notify->drawable == target) {
                        shown.painted = now;
                        result = shown;
                    }
                }
                std::free(event);
                if (result)
                    break;
            }
            if (xcb_connection_has_error(m_connection))
                fail("the X connection broke");
            int status = 0;
            if (!result && waitpid(child, &status, WNOHANG) == child)
                break;
            if (!result)
                poll(&descriptor, 1, 5);
        }
        // The windows go with the child; their damage objects with them.
        for (const auto &[window, damage] : watched)
            xcb_damage_destroy(m_connection, damage);
        xcb_flush(m_connection);
        return result;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1024), nullptr);
        std::string text;
        if (reply) {
            text.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                        size_t(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return text;
    }

    std::string titleOf(xcb_window_t window)
    {
        const std::string title = property(window, m_netWmName, m_utf8);
        return title.empty() ? property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : title;
    }

    xcb_connection_t *m_connection = nullptr;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
};

void runOnce(Display &display, Case &run, bool counted)
{
    display.drain();
    std::vector<char *> argv;
    for (std::string &argument : run.argv)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        fail("fork failed");
    if (child == 0) {
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    const std::optional<Shown> shown = display.waitForWindow(run.title, child);
    if (shown)
        usleep(kSettleMilliseconds * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!shown)
        fail(run.name + ": no window titled \"" + run.title + "\" appeared and was painted");
    if (counted) {
        run.milliseconds.push_back(std::chrono::duration<double, std::milli>(shown->mapped - start).count());
        run.paintedMilliseconds.push_back(std::chrono::duration<double, std::milli>(shown->painted - start).count());
        run.peakKilobytes.push_back(usage.ru_maxrss);
    }
}

template<typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median of each round's ratio of the first case's figure to the second's.
template<typename T>
double medianRatio(const std::vector<T> &first, const std::vector<T> &second)
{
    std::vector<double> ratios;
    for (size_t round = 0; round < first.size() && round < second.size(); ++round)
        ratios.push_back(double(first[round]) / double(second[round]));
    return median(ratios);
}

void writeJson(const std::string &path, const std::vector<Case> &cases)
{
    std::ofstream out(path);
    out << "{\"startup\": [\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &run = cases[i];
        out << "  {\"name\": \"" << run.name << "\", \"runs\": " << run.milliseconds.size()
            << ", \"median_ms\": " << median(run.milliseconds)
            << ", \"min_ms\": " << *std::min_element(run.milliseconds.begin(), run.milliseconds.end())
            << ", \"max_ms\": " << *std::max_element(run.milliseconds.begin(), run.milliseconds.end())
            << ", \"median_painted_ms\": " << median(run.paintedMilliseconds)
            << ", \"median_peak_kb\": " << median(run.peakKilobytes) << "}" << (i + 1 < cases.size() ? "," : "")
            << "\n";
    }
    out << "]";
    if (cases.size() >= 2) {
        const Case &first = cases[0];
        const Case &second = cases[1];
        out << ",\n\"ratios\": {\"mapped\": " << medianRatio(first.milliseconds, second.milliseconds)
            << ", \"painted\": " << medianRatio(first.paintedMilliseconds, second.paintedMilliseconds)
            << ", \"peak\": " << medianRatio(first.peakKilobytes, second.peakKilobytes) << "}";
    }
    out << "}\n";
    if (!out)
        fail("cannot write " + path);
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 11;
    std::string out;
    std::vector<Case> cases;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (argument == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (argument == "--case" && i + 3 < argc) {
            Case run;
            run.name = argv[++i];
            run.title = argv[++i];
            while (i + 1 < argc && std::string(argv[i + 1]) != "--case")
                run.argv.push_back(argv[++i]);
            cases.push_back(run);
        } else {
            fail("usage: startup-timer --runs N --out FILE --case NAME TITLE PROGRAM [ARG ...] ...");
        }
    }
    if (cases.empty() || runs < 1 || out.empty())
        fail("usage: startup-timer --runs N --out FILE --case NAME TITLE PROGRAM [ARG ...] ...");

    Display display;
    for (Case &run : cases)
        runOnce(display, run, false);
    for (int round = 0; round < runs; ++round) {
        if (round % 2 == 0) {
            for (Case &run : cases)
                runOnce(display, run, true);
        } else {
            for (auto run = cases.rbegin(); run != cases.rend(); ++run)
                runOnce(display, *run, true);
        }
    }
    writeJson(out, cases);
    for (const Case &run : cases)
        std::printf("%-12s median %.1f ms mapped, %.1f ms painted, peak %ld kB (%d runs)\n", run.name.c_str(),
                    median(run.milliseconds), median(run.paintedMilliseconds), median(run.peakKilobytes), runs);
    return 0;
}
