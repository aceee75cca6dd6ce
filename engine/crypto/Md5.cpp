/*
 * Hashes a byte span in one pass through OpenSSL's EVP interface; the text overload views its
 * characters as bytes and forwards them, so equal content gives an equal digest.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace Engine {

Md5::Digest Md5::Of(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned length = 0;
    // The checks short-circuit in call order, so a null context goes no further; failure at any
    // step gives sixteen zero bytes.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
        Log::Error("MD5 digest failed in the crypto library");
        return {};
    }
    return digest;
}

Md5::Digest Md5::Of(std::string_view text) {
    return Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Engine
