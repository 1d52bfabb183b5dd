#pragma once
// What the network tests share: a temporary folder, test certificates made with openssl, server
// processes on the loopback (started on port 0, stopped at the end), and polling a client the way the
// frame loop does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs a program (looked up on the PATH, no shell) with its output discarded; its exit status.
int Run(const std::vector<std::string>& argv);

// The Debian python (where the distribution's modules are), else the first python3 on the PATH.
std::string Python();
// The folder of the tests' server scripts.
std::filesystem::path ScriptFolder();

// A test certificate authority and certificates made with it, in a folder:
//   ca.pem                      the test's own CA
//   server.pem / server.key     for 127.0.0.1 and localhost, signed by the CA
//   wrong.pem / wrong.key       for another host name, signed by the CA
//   rogue.pem / rogue.key       for 127.0.0.1 and localhost, self-signed (trusted by nobody)
struct Certificates {
    explicit Certificates(const std::filesystem::path& folder);
    std::filesystem::path ca, serverCert, serverKey, wrongCert, wrongKey, rogueCert, rogueKey;
};

// A server process whose standard output is read line by line. It prints "PORT <n>" first; it gets
// SIGTERM and is waited for when this ends.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& argv);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    int port() const { return port_; }
    // The next line of its output, without the newline; nothing if none came in time.
    std::optional<std::string> ReadLine(double timeoutSeconds = 10);

private:
    int pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string buffer_;
};

// A loopback port that accepts connections (the kernel's backlog does) and never says a word.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port that nothing listens on.
int ClosedPort();

std::string Hex(std::string_view bytes);
std::string Unhex(std::string_view hex);

// One message as the loopback mail server (smtp_server.py) reports it, read up to its "END" line (or
// thirty seconds of silence).
struct ReceivedMail {
    std::string from, login, subject, type, body;
    std::vector<std::string> to;
};
ReceivedMail ReadMail(ServerProcess& server);

// Polls as the frame loop does, a few milliseconds apart, until `done` holds; a failure of the test when
// it still does not after `seconds`. Whether it holds.
template <class Client, class Done>
bool PollUntil(Client& client, Done done, double seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "still waiting after " << seconds << " s of polls";
            return false;
        }
        client.Poll();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The log lines that contain a fragment.
int LogLinesWith(std::string_view fragment);

}  // namespace net_test
