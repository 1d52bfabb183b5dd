/*
 * Starts child programs and loopback sockets for network tests and decodes what a server child
 * prints. Run waits for a short program and keeps only its exit status, which is how Certificates
 * drives openssl; ServerProcess leaves its child running and holds the read end of a pipe on its
 * standard output. ReadLine cuts that stream into lines, first for the port announcement in the
 * constructor, later for ReadMail, which turns the hex values back into bytes.
 */
#include "support/NetFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/Log.h"

// POSIX leaves this declaration to the program; both spawns pass it on, so children inherit the
// test's environment.
extern char** environ;

namespace net_test {
namespace fs = std::filesystem;

namespace {
// The result points into the caller's strings, so they must outlive the spawn call. The closing
// null marks the end of the list.
std::vector<char*> Argv(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Binding to port 0 lets the kernel pick a free port, and getsockname then reads the choice back.
// The socket is not listening yet, and the caller owns it.
int BoundSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("no loopback socket");
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}
}  // namespace

TempDir::TempDir() {
    std::random_device rd;
    path_ =
        fs::temp_directory_path() / ("velmorra-net-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

int Run(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    auto args = Argv(argv);
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 stands both for a program that could not be started and for one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

fs::path ScriptFolder() { return fs::path(__FILE__).parent_path(); }

Certificates::Certificates(const fs::path& d)
    : ca(d / "ca.pem"),
      serverCert(d / "server.pem"),
      serverKey(d / "server.key"),
      wrongCert(d / "wrong.pem"),
      wrongKey(d / "wrong.key"),
      rogueCert(d / "rogue.pem"),
      rogueKey(d / "rogue.key") {
    // -nodes leaves the keys unencrypted, so openssl never stops to ask for a passphrase.
    const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                         "-nodes"};
    auto run = [](std::vector<std::string> argv) {
        if (Run(argv) != 0) throw std::runtime_error("openssl failed: " + argv[1] + " " + argv.back());
    };
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    fs::path caKey = d / "ca.key";
    run(with(
        {"openssl", "req", "-x509"},
        with(ec, {"-keyout", caKey, "-out", ca, "-days", "2", "-subj", "/CN=Velmorra Test CA", "-addext",
                  "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"})));
    // Makes a key and a request, then has the CA sign it, so the CA's own files must exist first.
    // For server.pem the request and extensions go to server.csr and server.ext beside it.
    auto signedBy = [&](const fs::path& cert, const fs::path& key, const std::string& names) {
        fs::path csr = cert;
        csr.replace_extension(".csr");
        fs::path ext = cert;
        ext.replace_extension(".ext");
        // The stream is a temporary: it is closed at the end of this statement, before openssl
        // reads the file.
        std::ofstream(ext) << "subjectAltName=" << names
                           << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        run(with({"openssl", "req", "-new"}, with(ec, {"-keyout", key, "-out", csr, "-subj", "/CN=test"})));
        run({"openssl", "x509", "-req", "-in", csr, "-CA", ca, "-CAkey", caKey, "-set_serial",
             std::to_string(std::random_device{}() & 0x7fffffff), "-days", "2", "-extfile", ext, "-out",
             cert});
    };
    signedBy(serverCert, serverKey, "IP:127.0.0.1,DNS:localhost");
    signedBy(wrongCert, wrongKey, "DNS:wrong.example");
    // Bears the same names as the server certificate, so only the missing CA signature sets it
    // apart.
    run(with({"openssl", "req", "-x509"},
             with(ec, {"-keyout", rogueKey, "-out", rogueCert, "-days", "2", "-subj", "/CN=localhost",
                       "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"})));
}

ServerProcess::ServerProcess(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    auto args = Argv(argv);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or reading would never see end of file once the server
    // exits.
    close(fds[1]);
    out_ = fds[0];
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    pid_ = pid;
    auto line = ReadLine(60);
    if (!line || line->rfind("PORT ", 0) != 0) throw std::runtime_error("the server did not start");
    port_ = std::stoi(line->substr(5));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Allows about five seconds (500 waits of 10 ms) for a clean exit. Once the loop has
        // reaped the child, the next waitpid returns -1, not 0, so SIGKILL goes only to a child
        // still running.
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    if (out_ >= 0) close(out_);
}

// One read may bring several lines or part of one; the rest stays in buffer_ for the next call.
// End of output gives nothing at once, without waiting out the time.
std::optional<std::string> ServerProcess::ReadLine(double timeoutSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the deadline decides.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

SilentListener::SilentListener() {
    fd_ = BoundSocket(port_);
    listen(fd_, 16);
}

SilentListener::~SilentListener() { close(fd_); }

int ClosedPort() {
    int port = 0;
    close(BoundSocket(port));
    return port;
}

std::string Hex(std::string_view bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Unsigned, so that a byte such as 0xe9 indexes 14 and 9 rather than a negative place.
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// Takes digits in pairs, "4869" giving "Hi"; an odd last digit is dropped, and a pair that does
// not start as a number makes stoi throw.
std::string Unhex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

ReceivedMail ReadMail(ServerProcess& server) {
    ReceivedMail r;
    for (;;) {
        auto line = server.ReadLine(30);
        if (!line || *line == "END") break;
        std::string key = line->substr(0, line->find(' '));
        std::string value = Unhex(line->substr(line->find(' ') + 1));
        if (key == "MAIL") r.from = value;
        if (key == "RCPT") r.to.push_back(value);
        if (key == "LOGIN") r.login = value;
        if (key == "SUBJECT") r.subject = value;
        if (key == "TYPE") r.type = value;
        if (key == "BODY") r.body = value;
    }
    return r;
}

// Counts a line once however often the fragment occurs in it.
int LogLinesWith(std::string_view fragment) {
    int n = 0;
    for (const auto& l : engine::Debug::Lines()) n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace net_test
