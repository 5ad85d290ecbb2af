/*
 * Makes one HTTP exchange with libcurl and blocks until it ends, fails or is stopped. Perform
 * prepares an easy handle through Configure, lets Run drive it, then reads the status and the
 * server's key. Run uses the multi interface, whose poll can be woken from another thread. Only a
 * failed transfer fills `error`; a status such as 404 is an ordinary result.
 */
#include "services/http/http_call.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

#include <memory>
#include <string_view>

namespace tavix::services {
namespace {

constexpr std::size_t MaxBodyBytes = 32 << 20;
constexpr long MaxRedirects = 5;
constexpr int PollMs = 1000;

template <class T, class Result>
std::unique_ptr<T, Result (*)(T*)> Own(T* pointer, Result (*release)(T*)) {
  return {pointer, release};
}

// Curl's write callback; the unnamed parameter is the item size, which curl always gives as 1. The
// body may reach 32 << 20 = 33,554,432 bytes. Returning less than `size` makes curl end the
// transfer with a write error.
std::size_t Collect(char* data, std::size_t, std::size_t size, void* target) {
  auto& body = *static_cast<std::string*>(target);
  if (body.size() + size > MaxBodyBytes) return 0;
  body.append(data, size);
  return size;
}

/// The hash of the certificate's public key, as CURLOPT_PINNEDPUBLICKEY takes it.
std::string PinOf(std::string_view pem) {
  // The BIO reads the text in place, so `pem` must stay alive until the certificate is parsed.
  const auto text = Own(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  const auto certificate = Own(PEM_read_bio_X509(text.get(), nullptr, nullptr, nullptr), X509_free);
  unsigned char* key = nullptr;
  // Given a null target, i2d allocates the buffer itself, hence the OPENSSL_free below. Text
  // without a certificate gives size 0 and an empty pin.
  const int size = certificate ? i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate.get()), &key) : 0;
  if (size <= 0) return {};

  unsigned char hash[SHA256_DIGEST_LENGTH], base64[2 * SHA256_DIGEST_LENGTH];
  SHA256(key, size, hash);
  OPENSSL_free(key);
  // The 32 bytes of the hash make 44 base64 characters and a closing zero, which fit into the 64
  // bytes of the buffer.
  return "sha256//" + std::string(base64, base64 + EVP_EncodeBlock(base64, hash, sizeof hash));
}

std::string ServerKey(CURL* easy) {
  constexpr std::string_view Label = "Cert:";
  curl_certinfo* chain = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_CERTINFO, &chain) != CURLE_OK || !chain || chain->num_of_certs == 0) return {};
  // The first chain entry is the server's own certificate. Its fields read "name:value", and the
  // one named Cert holds the PEM text. Unless CURLOPT_CERTINFO was set there are no entries, and
  // the result is empty.
  for (const curl_slist* entry = chain->certinfo[0]; entry; entry = entry->next) {
    if (const std::string_view field = entry->data; field.starts_with(Label)) return PinOf(field.substr(Label.size()));
  }
  return {};
}

// Goes by the server's key in place of its chain and host name. With a pin, curl ends the transfer
// when the key differs; with an empty one it records the certificates for ServerKey to read
// afterwards. The empty proxy text also overrides a proxy named in the environment.
void TrustByKey(CURL* easy, const std::string& pin) {
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);  // Loading the system's roots costs more than the whole exchange.
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  if (pin.empty()) {
    curl_easy_setopt(easy, CURLOPT_CERTINFO, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, pin.c_str());
  }
}

// Curl does not copy the body given as CURLOPT_POSTFIELDS, so `call` must outlive the transfer.
// The size is passed separately, so a body may contain zero bytes. Redirects are followed only for
// a call without a content type.
void Configure(CURL* easy, const HttpCall& call) {
  curl_easy_setopt(easy, CURLOPT_URL, call.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for timeouts, which do not suit a call made on a background
  // thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(call.timeout.count()));
  if (call.contentType.empty()) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
  } else {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, call.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(call.body.size()));
  }
  if (call.pinnedKey) TrustByKey(easy, *call.pinnedKey);
}

CURLcode Run(CURL* easy, const std::stop_token& stop) {
  const auto multi = Own(curl_multi_init(), curl_multi_cleanup);
  // Declared after `multi` so that it is destroyed first: its destructor waits for a running
  // callback, which could otherwise wake a freed handle. A wake-up that comes just before the poll
  // makes that poll return at once, so a stop is not missed.
  const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
  curl_multi_add_handle(multi.get(), easy);
  int running = 0;
  while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0 && !stop.stop_requested()) {
    curl_multi_poll(multi.get(), nullptr, 0, PollMs, nullptr);
  }
  int left = 0;
  const CURLMsg* end = curl_multi_info_read(multi.get(), &left);
  // No message means that the transfer did not finish, as after a stop. The code is copied before
  // the handle is removed, because removal invalidates the message.
  const CURLcode code = end ? end->data.result : CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(multi.get(), easy);
  return code;
}

}  // namespace

HttpCallResult Perform(const HttpCall& call, std::stop_token stop) {
  // A local static is initialised once, even when several threads arrive here together.
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);

  HttpCallResult result;
  // The empty Expect header keeps curl from waiting for a 100 Continue before it sends a body. The
  // list is declared before `easy`, so it outlives the handle that uses it.
  const auto headers = Own(curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);
  if (!call.contentType.empty()) curl_slist_append(headers.get(), ("Content-Type: " + call.contentType).c_str());
  const auto easy = Own(curl_easy_init(), curl_easy_cleanup);
  Configure(easy.get(), call);
  curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &result.body);

  if (const CURLcode code = Run(easy.get(), stop); code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
    result.keyChanged = code == CURLE_SSL_PINNEDPUBKEYNOTMATCH;
    return result;
  }
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  result.serverKey = ServerKey(easy.get());
  return result;
}

}  // namespace tavix::services
