// Stand-in page until the real interface is built: it proves the command channel works
// by asking for the default locations, in the window or in a browser (served mode).
function invoke(command, args = {}) {
  const handler = window.webkit?.messageHandlers?.clarova;
  if (handler) {
    return handler.postMessage(JSON.stringify({ command, args })).then((text) => {
      const reply = JSON.parse(text);
      if (reply.ok) return reply.value;
      throw new Error(reply.bridge ?? reply.error.text);
    });
  }
  const token = new URLSearchParams(location.hash.slice(1)).get("token") ?? "";
  return fetch(`/ipc/${encodeURIComponent(command)}`, {
    method: "POST",
    headers: { "X-Clarova-Token": token, "Content-Type": "application/json" },
    body: JSON.stringify(args),
  }).then(async (response) => {
    if (response.status === 200) return response.json();
    if (response.status === 422) throw new Error((await response.json()).text);
    throw new Error(await response.text());
  });
}

window.__clarovaEvent = () => {};

const status = document.getElementById("status");
invoke("take_recovery_notes")
  .then(() => invoke("default_locations").catch(() => []))
  .then((locations) => {
    status.textContent = "Le programme répond. L'interface complète arrive bientôt.";
    const list = document.getElementById("locations");
    for (const location of locations) {
      const item = document.createElement("li");
      item.textContent = `${location.label} — ${location.path}`;
      list.append(item);
    }
  })
  .catch((error) => {
    status.textContent = `Erreur : ${error.message}`;
  });
