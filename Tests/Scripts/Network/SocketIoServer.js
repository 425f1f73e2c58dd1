// A real Socket.IO server on loopback for the realtime client's test. It prints "port N" once it listens, accepts only
// the token given as its argument, sends one event to each connection and prints what happens.
"use strict";
const http = require("http");
const { Server } = require("socket.io");

const expectedToken = process.argv[2];
const web = http.createServer();
const io = new Server(web, {
  path: "/ws",
  addTrailingSlash: false,
  serveClient: false,
  transports: ["websocket"],
  pingInterval: 200,
  pingTimeout: 1000,
});

io.use((socket, next) => {
  const token = socket.handshake.auth.token;
  if (token === expectedToken && socket.handshake.query.token === expectedToken) return next();
  console.log("refused");
  next(new Error("unauthorised"));
});

io.on("connection", (socket) => {
  console.log("connected");
  socket.emit("ride:coin", { coins: 3, note: "é☃" });
  socket.on("disconnect", (reason) => console.log("disconnected " + reason));
});

web.listen(0, "127.0.0.1", () => console.log("port " + web.address().port));
process.stdin.on("end", () => process.exit(0));
process.stdin.resume();
