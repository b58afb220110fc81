/*
 * Start launches Fetch as a coroutine, which suspends at co_await until the request ends, so the
 * frame is not held up.
 */
#include "frame/ConnectionTest.h"

#include "platform/core/HttpAwait.h"
#include "platform/core/TypeBuilder.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"
#include "platform/render/TextMesh.h"

void ConnectionTest::Describe(TypeBuilder<ConnectionTest>& type) {
    type.Field("url", &ConnectionTest::url);
}
REGISTER_COMPONENT(ConnectionTest, Component)

void ConnectionTest::Start() { StartCoroutine(Fetch()); }

Routine ConnectionTest::Fetch() {
    if (auto* text = GetComponent<TextMesh>()) text->SetText("Connecting to: " + url);
    auto request = Http::Get(url);
    co_await request;
    // The mesh is looked up again because it may have gone during the wait; an error blanks the
    // text.
    if (auto* text = GetComponent<TextMesh>()) text->SetText(request->error().empty() ? request->text() : "");
}
