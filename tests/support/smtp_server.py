#!/usr/bin/env python3
"""An SMTP server on 127.0.0.1 for the mail tests, on Debian's python3-aiosmtpd.

    smtp_server.py --cert CERT --key KEY --account NAME --password WORD [--tls starttls|implicit|none]

Listens on a free port and prints "PORT <n>" once it is listening. With starttls (the default) it offers
STARTTLS and requires it before the login and the mail; with implicit it speaks TLS from the first byte;
with none it offers no TLS at all. A login is required and must be the account given. For every message
it prints, each value as hex:

    MAIL <sender>
    RCPT <recipient>            (one line per recipient)
    LOGIN <account>
    SUBJECT <subject, decoded>
    TYPE <Content-Type header>
    BODY <body, transfer encoding undone, without the CRLF that ends its last line>
    END

It stops on SIGTERM.
"""
import argparse
import asyncio
import binascii
import logging
import signal
import ssl
import sys
import warnings
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult


def hexed(value):
    if isinstance(value, str):
        value = value.encode("utf-8")
    return value.hex()


class Handler:
    async def handle_DATA(self, server, session, envelope):
        content = envelope.original_content or envelope.content
        message = BytesParser(policy=policy.default).parsebytes(content)
        _, _, body = content.partition(b"\r\n\r\n")
        if (message.get("Content-Transfer-Encoding") or "").lower() == "quoted-printable":
            body = binascii.a2b_qp(body)
        if body.endswith(b"\r\n"):
            body = body[:-2]
        lines = ["MAIL " + hexed(envelope.mail_from)]
        lines += ["RCPT " + hexed(r) for r in envelope.rcpt_tos]
        lines.append("LOGIN " + hexed(session.auth_data or b""))
        lines.append("SUBJECT " + hexed(str(message["Subject"])))
        head = content.partition(b"\r\n\r\n")[0]
        types = [l for l in head.split(b"\r\n") if l.lower().startswith(b"content-type:")]
        lines.append("TYPE " + hexed(types[0][13:].strip() if types else b""))
        lines.append("BODY " + hexed(body))
        lines.append("END")
        print("\n".join(lines), flush=True)
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--account", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--tls", default="starttls", choices=["starttls", "implicit", "none"])
    args = parser.parse_args()
    # The tests provoke failed handshakes and logins on purpose; the server keeps quiet about them.
    logging.disable(logging.CRITICAL)
    warnings.simplefilter("ignore")

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == args.account.encode() and auth_data.password == args.password.encode()
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login if ok else None)

    def factory():
        return SMTP(Handler(), hostname="velmorra-test", authenticator=authenticator, auth_required=True,
                    tls_context=context if args.tls == "starttls" else None,
                    require_starttls=args.tls == "starttls", auth_require_tls=args.tls == "starttls")

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(
        loop.create_server(factory, host="127.0.0.1", port=0, ssl=context if args.tls == "implicit" else None))
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()
    server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
