// The bridge-only commands the page uses besides the program's own: the folder and file
// pickers (GtkFileChooserNative, to open or to save) and the clipboard (GTK clipboard).
// Main thread only; the answers come from GTK callbacks once the user has chosen.
#include <string>
#include <vector>

#include "app/window/window_context.hpp"
#include "engine/base/json.hpp"

namespace clarova::app {

namespace {

struct PickerRequest {
  PageReply reply;
  bool multiple = false;
};

// Answers the path chosen (all of them in an array when `multiple`), or null when the
// user cancelled; the open and the save picker both end here.
void on_picker_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<PickerRequest> request(static_cast<PickerRequest*>(data));
  Json chosen = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    std::vector<std::string> paths;
    for (GSList* item = names; item != nullptr; item = item->next) {
      paths.emplace_back(static_cast<const char*>(item->data));
      g_free(item->data);
    }
    g_slist_free(names);
    if (request->multiple) {
      chosen = Json::array();
      for (auto& path : paths) chosen.push_back(std::move(path));
    } else if (!paths.empty()) {
      chosen = paths.front();
    }
  }
  request->reply(Answer(std::move(chosen)));
  g_object_unref(dialog);
}

// {directory, multiple, title, defaultPath}: picks a folder, or with directory false an
// existing file (one unless multiple; the command that reads it checks on its open
// descriptor that it is a regular file); answers the path, an array with multiple, or
// null when cancelled.
void open_picker(WindowContext& context, const Json& args, PageReply reply) {
  const Json* directory = json::optional(args, "directory");
  const Json* multiple = json::optional(args, "multiple");
  const Json* title = json::optional(args, "title");
  const Json* start = json::optional(args, "defaultPath");
  const bool pick_folder = directory == nullptr || !directory->is_boolean() || directory->get<bool>();
  const bool many = multiple != nullptr && multiple->is_boolean() && multiple->get<bool>();
  const std::string heading = title != nullptr && title->is_string() ? title->get<std::string>()
                              : pick_folder                          ? "Choisir un dossier"
                                                                     : "Choisir un fichier";
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      heading.c_str(), GTK_WINDOW(context.window),
      pick_folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, "_Choisir", "_Annuler");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), many);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
  if (start != nullptr && start->is_string())
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start->get_ref<const std::string&>().c_str());
  auto* request = new PickerRequest{std::move(reply), many};
  g_signal_connect(dialog, "response", G_CALLBACK(on_picker_response), request);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// {name?, defaultPath?}: asks where to create a new file, `name` being the suggested file
// name and `defaultPath` the folder the chooser opens in; answers the chosen path, or null
// when cancelled. The chooser does not ask about
// replacing an existing file: nothing is ever replaced, the command that writes the
// file refuses a name already taken.
void save_picker(WindowContext& context, const Json& args, PageReply reply) {
  const Json* name = json::optional(args, "name");
  const Json* start = json::optional(args, "defaultPath");
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new("Enregistrer sous", GTK_WINDOW(context.window),
                                                             GTK_FILE_CHOOSER_ACTION_SAVE, "_Enregistrer", "_Annuler");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), FALSE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
  if (name != nullptr && name->is_string())
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name->get_ref<const std::string&>().c_str());
  if (start != nullptr && start->is_string())
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start->get_ref<const std::string&>().c_str());
  auto* request = new PickerRequest{std::move(reply), false};
  g_signal_connect(dialog, "response", G_CALLBACK(on_picker_response), request);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void on_clipboard_text(GtkClipboard*, const gchar* text, gpointer data) {
  std::unique_ptr<PageReply> reply(static_cast<PageReply*>(data));
  (*reply)(Answer(text != nullptr ? Json(std::string(text)) : Json(nullptr)));
}

}  // namespace

bool run_native_command(WindowContext& context, std::string_view command, const Json& args, PageReply reply) {
  if (command == "plugin:dialog|open") {
    open_picker(context, args, std::move(reply));
    return true;
  }
  if (command == "plugin:dialog|save") {
    save_picker(context, args, std::move(reply));
    return true;
  }
  if (command == "plugin:clipboard|write_text") {
    const Json* text = json::optional(args, "text");
    if (text == nullptr) {
      reply(missing_argument("text"));
    } else if (!text->is_string()) {
      reply(bad_argument("text", "un texte est attendu"));
    } else {
      gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text->get_ref<const std::string&>().c_str(),
                             static_cast<gint>(text->get_ref<const std::string&>().size()));
      reply(Answer(Json(nullptr)));
    }
    return true;
  }
  if (command == "plugin:clipboard|read_text") {
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), on_clipboard_text,
                               new PageReply(std::move(reply)));
    return true;
  }
  return false;
}

}  // namespace clarova::app
