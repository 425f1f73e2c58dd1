// HTTPS and WSS refuse a server whose certificate nobody vouches for.

#include "Engine/Net/Http.h"
#include "Engine/Net/WebSocket.h"

#include "Engine/Core/Text.h"
#include "Tests/Support/WorldTest.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <openssl/x509v3.h>
#include <thread>

namespace Testing
{
namespace
{
namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<Tcp::socket>;
using ErrorCode = boost::system::error_code;

// With 5 ms pauses this gives up after some 3 seconds plus the frames' own time, so a stuck
// connection fails a test instead of hanging it.
constexpr int MaxFrames = 600;
// The network runs in real time, so the frames must not race ahead of it.
constexpr std::chrono::milliseconds FramePause(5);
// Applied on both sides of now, which puts the start a day back and the end a day ahead.
constexpr long CertificateLifeSeconds = 24 * 60 * 60;

/// A fresh key and a certificate that it signs itself, for 127.0.0.1 and localhost, valid now.
void UseSelfSignedCertificate(asio::ssl::context& tls)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Versions count from zero, so 2 means X.509 v3, the version that allows the extension added
    // below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -CertificateLifeSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate), CertificateLifeSeconds);
    X509_set_pubkey(certificate, key);
    // Points into the certificate, which keeps ownership; it must not be freed here.
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // An issuer equal to the subject marks the certificate as self-signed.
    X509_set_issuer_name(certificate, name);
    // The names match, so the only fault left is that no trusted authority signed it.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as both issuer and subject.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // The certificate takes a copy, so the extension is still ours to free.
    X509_add_ext(certificate, names, -1);
    X509_EXTENSION_free(names);
    // The signature covers everything set above, so any later change would make it invalid.
    X509_sign(certificate, key, EVP_sha256());
    // The context takes its own references to certificate and key, which is why both can be freed
    // below.
    SSL_CTX_use_certificate(tls.native_handle(), certificate);
    SSL_CTX_use_PrivateKey(tls.native_handle(), key);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

/// A loopback TLS server that answers every request that gets through with a plain HTTP 200.
class SelfSignedServer
{
public:
    // The first accept is queued before the thread starts, because run returns at once when the
    // context has no work.
    SelfSignedServer()
    {
        UseSelfSignedCertificate(_tls);
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }

    // The thread must be joined before the members it uses go away; destroying a joinable
    // std::thread would also end the program.
    ~SelfSignedServer()
    {
        _io.stop();
        _thread.join();
    }

    // The acceptor binds to port 0, so the system picks a free port, which is read back here.
    std::string Host() const { return "127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()); }

    /// Requests whose bytes arrived through a finished handshake.
    std::atomic<int> RequestsRead = 0;

private:
    // Each accepted connection queues the next accept, so the server goes on taking clients until
    // it is stopped or an accept fails. The handlers share ownership of the stream, which is
    // dropped once none of them holds it.
    void Accept()
    {
        _acceptor.async_accept([this](ErrorCode error, Tcp::socket socket) {
            if (error)
                return;
            auto stream = std::make_shared<TlsStream>(std::move(socket), _tls);
            // A client that refuses the certificate breaks off the handshake, so Answer does not
            // run and RequestsRead stays as it was.
            stream->async_handshake(TlsStream::server, [this, stream](ErrorCode failed) {
                if (!failed)
                    Answer(stream);
            });
            Accept();
        });
    }

    // Reads once, counts the bytes' arrival as a request without parsing them, and replies. The
    // handler holds the buffer, which must outlive this call because the read completes later.
    void Answer(const std::shared_ptr<TlsStream>& stream)
    {
        auto buffer = std::make_shared<std::array<char, 4096>>();
        stream->async_read_some(asio::buffer(*buffer), [this, stream, buffer](ErrorCode error, std::size_t) {
            if (error)
                return;
            ++RequestsRead;
            asio::write(*stream, asio::buffer(std::string_view("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")),
                        error);
        });
    }

    // Declared before the acceptor, which needs it at construction and must be destroyed before
    // it.
    asio::io_context _io;
    asio::ssl::context _tls{asio::ssl::context::tls_server};
    Tcp::acceptor _acceptor{_io, Tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::thread _thread;
};

class BadCertificate : public WorldTest
{
protected:
    // Returns quietly when the frames run out, so callers must check the outcome themselves.
    void StepUntil(const std::function<bool()>& isDone)
    {
        for (int frame = 0; frame < MaxFrames && !isDone(); ++frame)
        {
            Step();
            std::this_thread::sleep_for(FramePause);
        }
    }

    /// The log's lines that tell of a refused certificate; none may show the address's path or query.
    std::vector<std::string> RefusalLines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : Logged.Lines)
            if (Text::Contains(line, "certificate"))
            {
                // The tests put this word in paths and queries, so finding it in a line means that
                // the address leaked into the log.
                EXPECT_FALSE(Text::Contains(line, "secret")) << line;
                lines.push_back(line);
            }
        return lines;
    }

    // Each test gets a new server with its own certificate and a count of zero.
    SelfSignedServer Server;
};

// The control for the tests below: the same server completes a handshake when verification is off,
// so their failures come from the certificate and not from a broken server.
TEST_F(BadCertificate, TheServerItselfSpeaksTlsToAClientThatChecksNothing)
{
    asio::io_context io;
    asio::ssl::context lax(asio::ssl::context::tls_client);
    lax.set_verify_mode(asio::ssl::verify_none);
    TlsStream stream(io, lax);
    const auto colon = Server.Host().find(':');
    stream.lowest_layer().connect(
        Tcp::endpoint(asio::ip::make_address("127.0.0.1"), std::uint16_t(std::stoi(Server.Host().substr(colon + 1)))));
    ErrorCode error;
    stream.handshake(TlsStream::client, error);
    EXPECT_FALSE(error) << error.message();
}

TEST_F(BadCertificate, HttpsRefusesIt)
{
    const Ref<Component> owner = Node::Create("Caller").Add<Component>();
    std::optional<HttpResponse> answer;
    owner->Start(Http::Send({.Url = "https://" + Server.Host() + "/secret", .TimeoutSeconds = 10}),
                 [&](HttpResponse response) { answer = std::move(response); });
    StepUntil([&] { return answer.has_value(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Outcome, HttpOutcome::ConnectionError);
    EXPECT_TRUE(Text::ContainsIgnoreCase(answer->Error, "certificate")) << answer->Error;
    // Nothing of the request, its path included, was sent to the server.
    EXPECT_EQ(Server.RequestsRead, 0);

    // The refusal is logged with its reason and host, once however often the server is asked.
    answer.reset();
    owner->Start(Http::Send({.Url = "https://" + Server.Host() + "/secret?token=secret", .TimeoutSeconds = 10}),
                 [&](HttpResponse response) { answer = std::move(response); });
    StepUntil([&] { return answer.has_value(); });
    const auto lines = RefusalLines();
    // Two refused requests, one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Text::Contains(lines[0], "127.0.0.1")) << lines[0];
    EXPECT_TRUE(Text::ContainsIgnoreCase(lines[0], "self")) << lines[0];
}

TEST_F(BadCertificate, WssRefusesIt)
{
    // The connection starts with the constructor, and the steps below let its state move on from
    // Connecting.
    const WebSocket socket("wss://" + Server.Host() + "/ws?token=secret");
    StepUntil([&] { return socket.State() != WebSocket::Status::Connecting; });
    EXPECT_EQ(socket.State(), WebSocket::Status::Failed);
    // Failed could also follow a connection that had once opened; this rules that out.
    EXPECT_FALSE(socket.HasOpened());
    EXPECT_TRUE(Text::ContainsIgnoreCase(socket.Error(), "certificate")) << socket.Error();
    EXPECT_EQ(Server.RequestsRead, 0);

    // A second refusal by the same host, which must not add a second line to the log.
    const WebSocket again("wss://" + Server.Host() + "/ws?token=secret");
    StepUntil([&] { return again.State() != WebSocket::Status::Connecting; });
    const auto lines = RefusalLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Text::Contains(lines[0], "127.0.0.1")) << lines[0];
    EXPECT_TRUE(Text::ContainsIgnoreCase(lines[0], "self")) << lines[0];
}
} // namespace
} // namespace Testing
