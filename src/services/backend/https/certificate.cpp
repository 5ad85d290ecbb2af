/*
 * Makes a self-signed P-256 certificate and stores it with its private key in one PEM file. A file
 * that already exists is used as it is, without a look inside. Failure to make or write it throws.
 */
#include "services/backend/https/certificate.h"

#include <openssl/ec.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

#include "services/backend/private_file.h"

namespace tavix::services {
namespace {

// Leap days are left out: 10950 days, or 946080000 seconds, which still fits a 32-bit long.
constexpr long LifetimeSeconds = 30L * 365 * 24 * 3600;
constexpr unsigned char CommonName[] = "Tavix server";

std::string MakeKeyAndCertificate() {
  const std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::shared_ptr<X509> certificate(X509_new(), X509_free);
  const std::shared_ptr<BIO> pem(BIO_new(BIO_s_mem()), BIO_free);

  X509* fields = certificate.get();
  // This name belongs to the certificate and must not be freed separately.
  X509_NAME* name = X509_get_subject_name(fields);
  // The chain stops at the first failure. Issuer and subject are the same name, and signing
  // follows all the fields because the signature covers them.
  const bool made =
      key && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, CommonName, -1, -1, 0) &&
      X509_set_issuer_name(fields, name) && ASN1_INTEGER_set(X509_get_serialNumber(fields), time(nullptr)) &&
      X509_gmtime_adj(X509_getm_notBefore(fields), 0) && X509_gmtime_adj(X509_getm_notAfter(fields), LifetimeSeconds) &&
      X509_set_pubkey(fields, key.get()) && X509_sign(fields, key.get(), EVP_sha256()) &&
      PEM_write_bio_X509(pem.get(), fields) &&
      PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  if (!made) throw std::runtime_error("Cannot make a certificate");

  // The text lies in the BIO's own memory without a closing zero, so it is copied by its size
  // before the BIO goes.
  char* text = nullptr;
  const long size = BIO_get_mem_data(pem.get(), &text);
  return {text, text + size};
}

}  // namespace

CertificateFiles OwnCertificate(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "certificate.pem";
  if (!std::filesystem::exists(file) && !WritePrivateFile(file, MakeKeyAndCertificate())) {
    throw std::runtime_error("Cannot write " + file.string());
  }
  return {file, file};
}

}  // namespace tavix::services
