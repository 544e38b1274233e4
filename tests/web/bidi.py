"""A small WebDriver BiDi client: commands over one WebSocket, each answered by its id, and the
events the browser sends kept for whoever asked for them."""

import json
import threading

import websocket


class BiDiError(Exception):
    pass


class Connection:
    def __init__(self, url):
        # The browser refuses a handshake that names an origin it was not told to allow.
        self.socket = websocket.create_connection(url, suppress_origin=True)
        self.lock = threading.Condition()
        self.answers, self.handlers, self.next_id, self.closed = {}, {}, 0, False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except (websocket.WebSocketException, OSError, ValueError):
                with self.lock:
                    self.closed = True
                    self.lock.notify_all()
                return
            if "id" in message:
                with self.lock:
                    self.answers[message["id"]] = message
                    self.lock.notify_all()
            elif message.get("type") == "event" and message["method"] in self.handlers:
                self.handlers[message["method"]](message["params"])

    def on(self, event, handler):
        self.handlers[event] = handler

    def command(self, method, timeout=60, **params):
        with self.lock:
            self.next_id += 1
            number = self.next_id
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        with self.lock:
            if not self.lock.wait_for(lambda: number in self.answers or self.closed, timeout):
                raise BiDiError("%s: no answer in %d s" % (method, timeout))
            if number not in self.answers:
                raise BiDiError("%s: the browser closed the connection" % method)
            answer = self.answers.pop(number)
        if answer.get("type") == "error":
            raise BiDiError("%s: %s: %s" % (method, answer["error"], answer.get("message")))
        return answer["result"]

    def close(self):
        try:
            self.socket.close()
        except (websocket.WebSocketException, OSError):
            pass


def serialize(value):
    """A Python value as the protocol's local value."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [serialize(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[k, serialize(v)] for k, v in value.items()]}
    raise TypeError("cannot pass %r to the page" % (value,))


_NUMBERS = {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
            "-Infinity": float("-inf")}


def deserialize(remote):
    """The protocol's remote value as Python, as Selenium gives a script's result: objects as
    dicts, arrays as lists, undefined as None."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        return _NUMBERS.get(value, value) if isinstance(value, str) else value
    if kind in ("string", "boolean", "bigint"):
        return value
    if kind in ("array", "set", "nodelist", "htmlcollection"):
        return [deserialize(v) for v in value or []]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else str(deserialize(k))): deserialize(v)
                for k, v in value or []}
    return remote  # a node, a window or a function: what the protocol says of it
