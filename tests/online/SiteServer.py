"""A stand-in for the update server and the community site on the loopback
address, for the tests. Started with the folder it serves; prints its port on
the first line of standard output and ends when its standard input closes
(when the test that started it ends, however it ends). Given a certificate
and its key after the folder it speaks https (TLS 1.2 and newer), and with a
further "tls1.1" only TLS 1.1.

Every answer is read from the folder at the time of the request, so a test
changes what the server says by writing a file:
  updates_hc.txt      the update file (absent: 404)
  users               "name<TAB>password" lines of the members (UTF-8; the
                      log-in's query is read as UTF-8 too)
  dc.txt, ma.txt, collection.txt
                      the collection bodies (absent: 500); sent only with the
                      cookie the log-in set (else 403)
  login.html          the log-in page whatever the member (absent: the member
                      check below)
  delay               seconds to wait before every answer
  trickle             seconds to wait before each byte of a body
Each request is appended to requests.log as
  "<path and query>\t<User-Agent>\t<Accept>\t<Content-Type>\t<Cookie>".
"""
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse
import warnings

# TLS 1.1 is offered on purpose, to show that the program refuses it.
warnings.simplefilter("ignore", DeprecationWarning)

FOLDER = sys.argv[1]
SESSION = "tavrolan-test-session"
COLLECTIONS = {
    "/cgi-bin/dc_collection.cgi": "dc.txt",
    "/cgi-bin/ma_collection.cgi": "ma.txt",
    "/cgi-bin/collection.cgi": "collection.txt",
}


def read(name):
    try:
        with open(os.path.join(FOLDER, name), "rb") as f:
            return f.read()
    except OSError:
        return None


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def reply(self, status, body, cookie=None):
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        if cookie:
            self.send_header("Set-Cookie", cookie)
        self.end_headers()
        trickle = read("trickle")
        if not trickle:
            self.wfile.write(body)
            return
        for i in range(len(body)):
            time.sleep(float(trickle))
            self.wfile.write(body[i:i + 1])
            self.wfile.flush()

    def log_request_line(self):
        fields = [self.path] + [self.headers.get(h, "") for h in
                                ("User-Agent", "Accept", "Content-Type", "Cookie")]
        with open(os.path.join(FOLDER, "requests.log"), "a", encoding="latin-1") as f:
            f.write("\t".join(fields) + "\n")

    def do_GET(self):
        self.log_request_line()
        delay = read("delay")
        if delay:
            time.sleep(float(delay))
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/forum/member.php":
            return self.log_in(url.query)
        if url.path in COLLECTIONS:
            if SESSION not in self.headers.get("Cookie", ""):
                return self.reply(403, b"Not logged in")
            body = read(COLLECTIONS[url.path])
            if body is None:
                return self.reply(500, b"Internal Server Error")
            return self.reply(200, body)
        name = url.path.lstrip("/")
        if url.path.count("/") == 1 and read(name + ".redirect") is not None:
            self.send_response(302)
            self.send_header("Location", read(name + ".redirect").decode("latin-1"))
            self.send_header("Content-Length", "7")
            self.end_headers()
            self.wfile.write(b"3.99\r\nX")
            return
        body = read(name) if url.path.count("/") == 1 else None
        if body is None:
            return self.reply(404, b"Not Found")
        return self.reply(200, body)

    def log_in(self, query):
        page = read("login.html")
        if page is not None:
            return self.reply(200, page)
        args = urllib.parse.parse_qs(query, keep_blank_values=True, encoding="utf-8")
        if (args.get("action") != ["login"] or args.get("url") != ["/index.php"]
                or args.get("s") != [""]):
            return self.reply(200, b"<html>Bad request</html>")
        members = {}
        for line in (read("users") or b"").decode("utf-8", "replace").splitlines():
            name, _, password = line.partition("\t")
            members[name] = password
        name = args.get("username", [""])[0]
        password = args.get("password", [""])[0]
        if name not in members:
            return self.reply(200, b"<html>Invalid username. Please try again.</html>")
        if members[name] != password:
            return self.reply(200, b"<html>Wrong Password. Try again.</html>")
        body = ("<html>Thank you for logging in, %s.</html>" % name).encode("utf-8")
        return self.reply(200, body, cookie=SESSION + "=1; Path=/")


def end_with_parent():
    sys.stdin.read()
    os._exit(0)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    if sys.argv[4:] == ["tls1.1"]:
        context.set_ciphers("DEFAULT:@SECLEVEL=0")
        context.minimum_version = context.maximum_version = ssl.TLSVersion.TLSv1_1
    server.socket = context.wrap_socket(server.socket, server_side=True)
# A client that gives up early (a cancelled request) is no error of the server's.
server.handle_error = lambda request, client_address: None
print(server.server_address[1], flush=True)
threading.Thread(target=end_with_parent, daemon=True).start()
server.serve_forever()
