// The rules screen: the profiles, the quick rule by extension, and the rules in force. The list
// is the one start-up read; it is read from the program again only when that read failed, and
// only a list read whole can be changed, so that a change never stores a partial list over the
// user's rules. Every change goes through one store that keeps changes in order
// (rules/rule-store.ts).
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { InfoNotice } from '../../components/InfoNotice';
import { ScreenHeader } from '../../components/ScreenHeader';
import type { Rule } from '../../records';
import { chooseImportPath, exportRulesToFile } from '../../rules/rule-files';
import { createRuleStore } from '../../rules/rule-store';
import { useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';
import { ConfirmDialog } from './ConfirmDialog';
import { ProfilesCard } from './ProfilesCard';
import { QuickRuleCard } from './QuickRuleCard';
import { RuleListCard } from './RuleListCard';
import './rules.css';

export function Rules() {
  const { tr, paths } = useTexts();
  const { showError, showSuccess } = usePage();
  const { rules, setRules } = useLists();
  const latest = useRef(rules);
  latest.current = rules;

  const store = useMemo(
    () =>
      createRuleStore({
        // Changes are offered only once the list below was taken whole, so this stays unused.
        initial: () => latest.current ?? [],
        save: async (list) => {
          await invoke('save_rules', { rulesIn: list });
        },
        publish: setRules,
      }),
    [setRules],
  );

  const [load, setLoad] = useState<'loading' | 'ready' | 'failed'>('loading');
  /** Hands the store the list `read` gives; the list can be changed once it is taken. */
  const take = useCallback(
    (read: () => Promise<Rule[]>) => {
      setLoad('loading');
      store.replace(read).then(
        () => setLoad('ready'),
        (failure) => {
          setLoad('failed');
          showError(failure);
        },
      );
    },
    [store, showError],
  );
  const readAgain = useCallback(() => take(() => invoke('get_rules')), [take]);
  useEffect(() => {
    const known = latest.current;
    if (known === null) readAgain();
    else take(async () => known);
  }, [take, readAgain]);

  const [confirmReset, setConfirmReset] = useState(false);

  /** Runs a command that stores a new list itself; its answer becomes the list shown. */
  const replaceWith = async (command: () => Promise<Rule[]>, successKey: string) => {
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
      if (await exportRulesToFile(tr, paths)) showSuccess(tr.t('rules.exportees'));
    } catch (failure) {
      showError(failure);
    }
  };

  const importRules = async () => {
    let path: string | null;
    try {
      path = await chooseImportPath(tr);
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
      <InfoNotice class="rules-reminder">{tr.t('rules.rappel')}</InfoNotice>
      <ProfilesCard store={store} />
      <QuickRuleCard store={store} disabled={load !== 'ready'} />
      <RuleListCard
        store={store}
        load={load}
        onRetry={readAgain}
        onExport={() => void exportRules()}
        onImport={() => void importRules()}
        onReset={() => setConfirmReset(true)}
      />
      {confirmReset ? (
        <ConfirmDialog
          title={tr.t('regles.reinitialiserTitre')}
          text={tr.t('regles.reinitialiserTexte')}
          confirm={tr.t('rules.reinitialiser')}
          onConfirm={reset}
          onCancel={() => setConfirmReset(false)}
        />
      ) : null}
    </div>
  );
}
