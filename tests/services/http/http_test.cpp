#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

#include "support/test_server.h"

namespace tavix {
namespace {

TEST(Http, AnyStatusIsAnAnswerAndSilenceIsNot) {
  httplib::Server site;
  std::promise<void> testOver;
  site.Post("/pay", [](const httplib::Request& request, httplib::Response& response) {
    response.status = 402;
    response.set_content(request.get_header_value("Content-Type") + request.body, "text/plain");
  });
  site.Get("/silent", [over = testOver.get_future().share()](const auto&, auto&) { over.wait(); });
  site.Get("/moved", [](const auto&, httplib::Response& response) { response.set_redirect("/pay"); });
  site.Get("/away", [](const auto&, httplib::Response& response) { response.set_redirect("file:///etc/passwd"); });
  const std::string url = "http://127.0.0.1:" + std::to_string(site.bind_to_any_port("127.0.0.1"));
  const std::jthread serving([&] { site.listen_after_bind(); });

  const HttpRequest paid = HttpRequest::Post(url + "/pay", "application/json", "{}", 60);
  EXPECT_FALSE(paid.Response().IsNetworkError());
  EXPECT_EQ(paid.Response().status, 402);
  EXPECT_EQ(paid.Response().body, "application/json{}");
  EXPECT_TRUE(paid.IsDone());

  EXPECT_EQ(HttpRequest::Get(url + "/moved").Response().status, 404) << "followed, and the page is only for posts";
  EXPECT_TRUE(HttpRequest::Get(url + "/away").Response().IsNetworkError()) << "a redirect leaves the web for nothing";
  EXPECT_TRUE(HttpRequest::Get(url + "/silent", 0.1f).Response().IsNetworkError());
  EXPECT_FALSE(HttpRequest::Get(url + "/silent", HttpRequest::NoTimeout).IsDone()) << "and dropping it must not wait";
  testOver.set_value();
  site.stop();
}

TEST(Http, LocalFilesAndUnknownCertificatesAreRefused) {
  const TestServer selfSigned;
  for (const std::string& url : {"https://" + selfSigned.Address() + "/reset", std::string("file:///etc/passwd")}) {
    EXPECT_TRUE(HttpRequest::Get(url).Response().IsNetworkError()) << url;
  }
}

}  // namespace
}  // namespace tavix
