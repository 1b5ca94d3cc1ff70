// bench_peer_sound exec COMMAND [ARGS...]
// bench_peer_sound mpv SECONDS FILE
// bench_peer_sound vlc SECONDS FILE [PREFIX...]
//
// A peer player's first sound on TULVEX_TEST_SINK's monitor, in milliseconds:
//   exec  from the start of COMMAND's process (it plays a file at once) to the first sound:
//         the peer's start-up, open and sound together
//   mpv   from the request to play, over mpv's IPC socket, to the first sound, after mpv
//         loaded FILE paused and sat SECONDS so (no video output: the sound is the figure)
//   vlc   the same through VLC's remote-control interface on its standard input; PREFIX
//         (such as "runuser -u USER --") goes before the command
// Prints the milliseconds, or fails when no sound came within 15 s.
#include "SinkListener.h"
#include "SinkWaiter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = SinkListener::Clock;

// Starts `args` with its output to /dev/null; `input`, when given, receives the write end of
// a pipe to its standard input, and `output` the read end of one from its standard output.
pid_t Spawn(const std::vector<std::string>& args, int* input = nullptr, int* output = nullptr) {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if (input && pipe(in) != 0) return -1;
    if (output && pipe(out) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        const int null = open("/dev/null", O_RDWR);
        dup2(input ? in[0] : null, STDIN_FILENO);
        dup2(output ? out[1] : null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (input) {
        close(in[0]);
        *input = in[1];
    }
    if (output) {
        close(out[1]);
        *output = out[0];
    }
    return child;
}

void End(pid_t child) {
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0);
}

// Reads `fd` until `text` has come or `limit` passed; false on timeout or end of input.
bool ReadUntil(int fd, const char* text, std::chrono::milliseconds limit, std::string* seen) {
    const auto until = Clock::now() + limit;
    char buffer[4096];
    while (seen->find(text) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen->append(buffer, size_t(n));
    }
    return true;
}

int Print(SinkListener& probe, SinkWaiter& wait, Clock::time_point from) {
    if (!wait.Until([&] { return probe.HeardSound(); }, 15000ms)) return 1;
    std::printf("%.1f\n",
                std::chrono::duration<double, std::milli>(probe.FirstSoundAt() - from).count());
    return 0;
}

int Exec(SinkListener& probe, SinkWaiter& wait, const std::vector<std::string>& command) {
    probe.Reset();
    const auto started = Clock::now();
    const pid_t child = Spawn(command);
    const int code = Print(probe, wait, started);
    End(child);
    return code;
}

int ConnectWhenThere(const std::string& path, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        close(fd);
        std::this_thread::sleep_for(10ms);  // before the measured span: the peer starts up
    }
    return -1;
}

int Mpv(SinkListener& probe, SinkWaiter& wait, int seconds, const std::string& file) {
    const std::string socketPath = "/tmp/bench-mpv-" + std::to_string(getpid());
    // Idle at first, so that the load below and its events come after the connection.
    const pid_t child = Spawn({"mpv", "--no-config", "--no-terminal", "--vo=null", "--ao=pulse",
                               "--idle", "--pause", "--input-ipc-server=" + socketPath});
    const int ipc = ConnectWhenThere(socketPath, 10000ms);
    const std::string load = R"({"command":["loadfile",")" + file + "\"]}\n";
    std::string seen;
    int code = 1;
    // Loaded and at its start, paused: what a user's Play would find.
    if (ipc >= 0 && write(ipc, load.data(), load.size()) > 0 &&
        ReadUntil(ipc, "\"playback-restart\"", 10000ms, &seen)) {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const char* play = R"({"command":["set_property","pause",false]})"
                           "\n";
        probe.Reset();
        const auto pressed = Clock::now();
        if (write(ipc, play, std::strlen(play)) > 0) code = Print(probe, wait, pressed);
    }
    if (ipc >= 0) close(ipc);
    End(child);
    unlink(socketPath.c_str());
    return code;
}

int Vlc(SinkListener& probe, SinkWaiter& wait, int seconds, const std::string& file,
        std::vector<std::string> command) {
    for (const char* a :
         {"cvlc", "-I", "rc", "--rc-fake-tty", "-A", "pulse", "--start-paused", "--play-and-exit"})
        command.push_back(a);
    command.push_back(file);
    int input = -1, output = -1;
    const pid_t child = Spawn(command, &input, &output);
    std::string seen;
    int code = 1;
    // The interface says each change of state; paused means the file is open and waits.
    if (ReadUntil(output, "( state paused )", 10000ms, &seen) ||
        (write(input, "status\n", 7) > 0 && ReadUntil(output, "state paused", 5000ms, &seen))) {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        probe.Reset();
        const auto pressed = Clock::now();
        if (write(input, "play\n", 5) > 0) code = Print(probe, wait, pressed);
    }
    close(input);
    close(output);
    End(child);
    return code;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* sink = std::getenv("TULVEX_TEST_SINK");
    if (!sink) {
        std::fprintf(stderr, "needs the test sound server (scripts/test-env.sh)\n");
        return 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s exec COMMAND... | mpv|vlc SECONDS FILE [PREFIX...]\n",
                     argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    gst_init(nullptr, nullptr);
    SinkListener probe(std::string(sink) + ".monitor", SinkListener::kSoftest);
    SinkWaiter wait(probe);
    if (!wait.Until([&] { return probe.Started(); }, 5000ms)) return 1;
    const std::string mode = argv[1];
    if (mode == "exec") return Exec(probe, wait, std::vector<std::string>(argv + 2, argv + argc));
    if (argc < 4) return 2;
    if (mode == "mpv") return Mpv(probe, wait, std::atoi(argv[2]), argv[3]);
    if (mode == "vlc")
        return Vlc(probe, wait, std::atoi(argv[2]), argv[3],
                   std::vector<std::string>(argv + 4, argv + argc));
    return 2;
}
