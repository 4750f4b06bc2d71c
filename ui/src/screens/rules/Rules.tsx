// The rules screen: the profiles, the quick rule by extension, and the rules in force. The list
// is read again from the program on opening, and only a list read whole can be changed, so that
// a change never stores a partial list over the user's rules. Every change goes through one
// store that keeps changes in order (rules/rule-store.ts).
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { PathDialog } from '../../components/PathDialog';
import { ScreenHeader } from '../../components/ScreenHeader';
import { editorText } from '../../rules/editor-texts';
import { chooseImportPath, exportRulesToFile, type PathPrompt } from '../../rules/rule-files';
import { createRuleStore } from '../../rules/rule-store';
import { useScreen } from '../../shell/context';
import { ConfirmDialog } from './ConfirmDialog';
import { ProfilesCard } from './ProfilesCard';
import { QuickRuleCard } from './QuickRuleCard';
import { RuleListCard } from './RuleListCard';
import './rules.css';

interface FilePrompt {
  purpose: 'export' | 'import';
  resolve(path: string | null): void;
}

export function Rules() {
  const { tr, rules, setRules, showError, showSuccess } = useScreen();
  const latest = useRef(rules);
  latest.current = rules;

  const store = useMemo(
    () =>
      createRuleStore({
        initial: () => latest.current,
        save: async (list) => {
          await invoke('save_rules', { rulesIn: list });
        },
        publish: setRules,
      }),
    [setRules],
  );

  const [load, setLoad] = useState<'loading' | 'ready' | 'failed'>('loading');
  const read = useCallback(() => {
    setLoad('loading');
    store.replace(() => invoke('get_rules')).then(
      () => setLoad('ready'),
      (failure) => {
        setLoad('failed');
        showError(failure);
      },
    );
  }, [store, showError]);
  useEffect(read, [read]);

  const [filePrompt, setFilePrompt] = useState<FilePrompt | null>(null);
  const askPath: PathPrompt = (purpose) => new Promise((resolve) => setFilePrompt({ purpose, resolve }));
  const answerPath = (path: string | null) => {
    filePrompt?.resolve(path);
    setFilePrompt(null);
  };

  const [confirmReset, setConfirmReset] = useState(false);

  /** Runs a command that stores a new list itself; its answer becomes the list shown. */
  const replaceWith = async (command: () => Promise<typeof rules>, successKey: string) => {
    try {
      await store.replace(command);
      setLoad('ready');
      showSuccess(tr.t(successKey));
    } catch (failure) {
      showError(failure);
    }
  };

  const exportRules = async () => {
    try {
      if (await exportRulesToFile(invoke, askPath)) showSuccess(tr.t('rules.exportees'));
    } catch (failure) {
      showError(failure);
    }
  };

  const importRules = async () => {
    let path: string | null;
    try {
      path = await chooseImportPath(invoke, askPath);
    } catch (failure) {
      showError(failure);
      return;
    }
    if (path !== null) await replaceWith(() => invoke('import_rules', { path }), 'rules.importees');
  };

  const reset = () => {
    setConfirmReset(false);
    void replaceWith(() => invoke('reset_rules'), 'rules.retablies');
  };

  return (
    <div class="screen rules-screen">
      <ScreenHeader title={tr.t('rules.titre')} subtitle={tr.t('rules.sous')} />
      <section class="banner banner-info rules-reminder" role="note">
        <span class="banner-symbol banner-symbol-info" aria-hidden="true">i</span>
        <p class="banner-body">{tr.t('rules.rappel')}</p>
      </section>
      <ProfilesCard store={store} />
      <QuickRuleCard store={store} disabled={load !== 'ready'} />
      <RuleListCard
        store={store}
        load={load}
        onRetry={read}
        onExport={() => void exportRules()}
        onImport={() => void importRules()}
        onReset={() => setConfirmReset(true)}
      />
      {confirmReset ? (
        <ConfirmDialog
          title={editorText(tr, 'regles.reinitialiserTitre')}
          text={editorText(tr, 'regles.reinitialiserTexte')}
          confirm={tr.t('rules.reinitialiser')}
          onConfirm={reset}
          onCancel={() => setConfirmReset(false)}
        />
      ) : null}
      {filePrompt ? (
        <PathDialog
          title={tr.t(filePrompt.purpose === 'export' ? 'rules.exporter' : 'rules.importer')}
          label={editorText(tr, 'regles.fichierLabel')}
          hint={editorText(tr, filePrompt.purpose === 'export' ? 'regles.fichierExportAide' : 'regles.fichierImportAide')}
          onDone={answerPath}
        />
      ) : null}
    </div>
  );
}
