#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the network tests, plain or TLS.

    http_server.py [--cert CERT --key KEY] [--reply PATH=TEXT]... [--hold PATH=NAME]... [--log]

Listens on a free port and prints "PORT <n>" once it is listening. Every request is answered on its own
thread. With --log it also prints one line per request as it arrives (but for the test's own
/release/<name>): "REQUEST <method> <path>", then each form field of the body as
" <hex name>=<hex value>", in order. By path:

    a path given by --reply
                        answers 200 with its text; with a --hold, once /release/<NAME> has been asked

    /stall              reads the request and never answers
    /cut                promises 100 bytes, sends 10 and closes the connection
    /status/<n>         answers status n with a short body
    /size/<n>           answers 200 with n bytes, with a Content-Length
    /chunked/<n>        answers 200 with n bytes in chunks, without a Content-Length
    /text/<word>        answers 200 with the word
    /hold/<name>        waits until /release/<name> has been asked, then answers 200 with the name
    /release/<name>     lets /hold/<name> answer
    anything else       answers 200 with what it received: the method and path, the content type, then one
                        line per form field of the body, name and value as hex ("<hex> <hex>"), in order

It stops on SIGTERM.
"""
import argparse
import http.server
import signal
import ssl
import sys
import threading
import time
import urllib.parse

gates = {}
gates_lock = threading.Lock()
stopping = threading.Event()
replies = {}
holds = {}
log_requests = False
print_lock = threading.Lock()


def gate(name):
    with gates_lock:
        return gates.setdefault(name, threading.Event())


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, length=True):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        fields = urllib.parse.parse_qsl(body.decode("ascii", errors="replace"), keep_blank_values=True,
                                        strict_parsing=False, encoding="utf-8", errors="replace")
        if log_requests and not self.path.startswith("/release/"):
            line = "REQUEST " + self.command + " " + self.path
            for name, value in fields:
                line += " " + name.encode().hex() + "=" + value.encode().hex()
            with print_lock:
                print(line, flush=True)
        parts = self.path.split("/")
        if self.path in replies:
            if self.path in holds:
                gate(holds[self.path]).wait()
            self.reply(200, replies[self.path].encode())
            return
        if self.path == "/stall":
            stopping.wait()
            self.close_connection = True
            return
        if self.path == "/badstatus":
            self.wfile.write(b"HTTP/1.1 OK-ish\r\nContent-Length: 2\r\n\r\nok")
            self.wfile.flush()
            self.close_connection = True
            return
        if self.path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
            return
        if len(parts) == 3 and parts[1] == "status":
            self.reply(int(parts[2]), b"status " + parts[2].encode())
            return
        if len(parts) == 3 and parts[1] == "size":
            self.reply(200, b"x" * int(parts[2]))
            return
        if len(parts) == 3 and parts[1] == "chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
            self.end_headers()
            left = int(parts[2])
            while left > 0:
                n = min(1000, left)
                self.wfile.write(b"%x\r\n" % n + b"y" * n + b"\r\n")
                left -= n
            self.wfile.write(b"0\r\n\r\n")
            self.close_connection = True
            return
        if len(parts) == 3 and parts[1] == "text":
            self.reply(200, parts[2].encode())
            return
        if len(parts) == 3 and parts[1] == "hold":
            gate(parts[2]).wait()
            self.reply(200, parts[2].encode())
            return
        if len(parts) == 3 and parts[1] == "release":
            gate(parts[2]).set()
            self.reply(200, b"released")
            return
        lines = [self.command + " " + self.path, self.headers.get("Content-Type") or "-"]
        fields = urllib.parse.parse_qsl(body.decode("ascii"), keep_blank_values=True, strict_parsing=False,
                                        encoding="utf-8", errors="strict")
        for name, value in fields:
            lines.append(name.encode().hex() + " " + value.encode().hex())
        self.reply(200, ("\n".join(lines) + "\n").encode())

    do_GET = handle_any
    do_POST = handle_any


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--reply", action="append", default=[])
    parser.add_argument("--hold", action="append", default=[])
    parser.add_argument("--log", action="store_true")
    args = parser.parse_args()
    global log_requests
    log_requests = args.log
    for item in args.reply:
        path, _, text = item.partition("=")
        replies[path] = text
    for item in args.hold:
        path, _, name = item.partition("=")
        holds[path] = name
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def stop(*_):
        stopping.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    with print_lock:
        print("PORT", server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.05)
    time.sleep(0)


if __name__ == "__main__":
    sys.exit(main())
