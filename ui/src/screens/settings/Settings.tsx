// The settings screen: collision policy, appearance, the safety guarantees, privacy, folder
// watching, the scheduled analysis, lifetime statistics and where the data lives, one card each.
import { ScreenHeader } from '../../components/ScreenHeader';
import { useTexts } from '../../shell/context/texts';
import { AppearanceCard } from './AppearanceCard';
import { DataCard } from './DataCard';
import { PolicyCard } from './PolicyCard';
import { PrivacyCard } from './PrivacyCard';
import { SafetyCard } from './SafetyCard';
import { ScheduleCard } from './ScheduleCard';
import { StatsCard } from './StatsCard';
import { WatchCard } from './WatchCard';

export function Settings() {
  const { tr } = useTexts();
  return (
    <div class="screen">
      <ScreenHeader title={tr.t('settings.titre')} />
      <PolicyCard />
      <AppearanceCard />
      <SafetyCard />
      <PrivacyCard />
      <WatchCard />
      <ScheduleCard />
      <StatsCard />
      <DataCard />
    </div>
  );
}
