#pragma once
// A plain SMTP server on the loopback for one connection at a time, run on a thread of the test, that
// records every line it is sent. Silent, it accepts and never says a word; otherwise it greets, says yes
// to every command (no TLS, no login) and holds its answer to the end of a message until the test lets
// it go. It notices a connection closed by the client.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

class ScriptedSmtp {
public:
    enum class Mode { Silent, HoldsTheMessage };

    explicit ScriptedSmtp(Mode mode) : mode_(mode) {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(listen_, 4) != 0 || getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("no loopback socket");
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedSmtp() {
        stop_ = true;
        Release();
        thread_.join();
        close(listen_);
    }
    ScriptedSmtp(const ScriptedSmtp&) = delete;
    ScriptedSmtp& operator=(const ScriptedSmtp&) = delete;

    int port() const { return port_; }
    // Lets the held answer to the end of a message go (and every later one).
    void Release() {
        std::lock_guard<std::mutex> hold(lock_);
        released_ = true;
        changed_.notify_all();
    }

    // Waits (up to `seconds`) until a connection has come, until the end of a message has come, until
    // the client has closed its connection.
    bool WaitConnected(double seconds) {
        return WaitFor(seconds, [this] { return connections_ > 0; });
    }
    bool WaitMessage(double seconds) {
        return WaitFor(seconds, [this] { return messages_ > 0; });
    }
    bool WaitClosed(double seconds) {
        return WaitFor(seconds, [this] { return closed_ > 0; });
    }

    // Every line received, in order, without its CRLF, over every connection.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> hold(lock_);
        return lines_;
    }
    // The lines received after the end of the first message.
    std::vector<std::string> linesAfterTheMessage() {
        std::lock_guard<std::mutex> hold(lock_);
        return {lines_.begin() + static_cast<std::ptrdiff_t>(std::min(afterMessage_, lines_.size())),
                lines_.end()};
    }

private:
    template <class Pred>
    bool WaitFor(double seconds, Pred pred) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::duration<double>(seconds), pred);
    }

    // Something to read (or the end), polled a tenth of a second at a time until the test ends.
    bool Readable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) > 0) return true;
        }
        return false;
    }

    void Say(int fd, const char* line) {
        const std::string out = std::string(line) + "\r\n";
        (void)!send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    }

    void Serve() {
        while (!stop_) {
            if (!Readable(listen_)) return;
            const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            {
                std::lock_guard<std::mutex> hold(lock_);
                ++connections_;
                changed_.notify_all();
            }
            Talk(fd);
            close(fd);
            std::lock_guard<std::mutex> hold(lock_);
            ++closed_;
            changed_.notify_all();
        }
    }

    void Talk(int fd) {
        if (mode_ == Mode::HoldsTheMessage) Say(fd, "220 scripted ready");
        std::string buffer;
        bool inData = false;
        while (Readable(fd)) {
            char chunk[4096];
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return;  // closed by the client
            buffer.append(chunk, static_cast<size_t>(n));
            for (size_t end; (end = buffer.find("\r\n")) != std::string::npos;) {
                const std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    lines_.push_back(line);
                }
                if (mode_ == Mode::Silent) continue;
                if (inData) {
                    if (line != ".") continue;
                    inData = false;
                    std::unique_lock<std::mutex> hold(lock_);
                    if (messages_++ == 0) afterMessage_ = lines_.size();
                    changed_.notify_all();
                    changed_.wait(hold, [this] { return released_; });
                    hold.unlock();
                    if (stop_) return;
                    Say(fd, "250 queued");
                } else if (line.rfind("DATA", 0) == 0) {
                    inData = true;
                    Say(fd, "354 go on");
                } else if (line.rfind("QUIT", 0) == 0) {
                    Say(fd, "221 bye");
                    return;
                } else {
                    Say(fd, "250 ok");
                }
            }
        }
    }

    Mode mode_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::mutex lock_;
    std::condition_variable changed_;
    bool released_ = false;
    int connections_ = 0, messages_ = 0, closed_ = 0;
    size_t afterMessage_ = 0;
    std::vector<std::string> lines_;
    std::thread thread_;
};

}  // namespace net_test
